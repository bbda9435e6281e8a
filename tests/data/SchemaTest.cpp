/*
 * Compares a database made by TestDatabase with the tables and indexes written down here, then
 * tries out what the database does by itself: keys, audit columns, user times, the current service
 * period, text widths, sorting and comparing. kTables drives much of it, both as the expected
 * result and as the source from which insertRow builds its statements. The tests share one
 * attachment, but each opens its own transaction and leaves it uncommitted. The one commit goes to
 * a second database that updateScriptAddsThePersonIdIndexes makes for itself.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDateTime>
#include <QTest>
#include <algorithm>
#include <iterator>

using namespace mandrol::fb;
using mandrol::test::TestDatabase;

namespace
{

// The tables as the program expects them. Columns in order as "NAME type[ required]";
// "audit" stands for the four audit columns.
struct ExpectedTable {
    const char* name;
    // Names the primary key columns in key order, separated by a comma and a space as in
    // "AENDRINGID, FELT". insertRow also puts this text after RETURNING, and auditValues uses it
    // in a WHERE clause, so the tables they are used on need a key of one column.
    const char* key;
    // insertRow leaves this column out of its INSERT, and generatedKeysNeverRepeat runs only for
    // the tables that have one.
    const char* generated; // the column the database fills on insert, or ""
    // The order counts, because the list is compared with the columns sorted by their position in
    // the table. "audit" may therefore stand in the middle, as in STAMKORT, where TYPEIDKORT and
    // others follow it.
    const char* columns;
};

// The order of the tables is free: everyTableIsThere sorts the names, and the data-driven tests
// carry a position in this array. A table added to the database must be added here too, or
// everyTableIsThere fails.
const ExpectedTable kTables[] = {
    {"STAMKORT", "PERSONID", "PERSONID",
     "PERSONID integer required, FOEDSELSDATO date-time, ENHED text(10), MOB text(20), "
     "EFTERNAVN text(30), FORNAVNE text(30), STILLING text(30), COADR text(30), "
     "ADRESSE text(30), ADRESSE1 text(30), POSTNR text(4), TELEFON text(11), "
     "TLFANMARK text(30), ARBEJDSSTED text(35), ARBEJDSTLF text(11), ARBEJDSTLFANMARK text(30), "
     "KATEGORI text(1), KONTRAKTDATO date-time, HOJDE integer, OJENFARVE text(10), "
     "HARFARVE text(10), TABTIDKORT text(3), BILLEDEIDKORT text(3), UDLEVERETIDKORT text(3), "
     "IDMARKE text(3), MILITARAFD text(5), MILITARGRAD text(7), MILITARARGANG integer, "
     "KOREUDDANNELSE text(75), SPECIALUDDANNELSE text(75), TEGN10AR text(3), TEGN20AR text(3), "
     "TEGN25AR text(3), TEGN40AR text(3), TEGN50AR text(3), KLASSIFIKATIONSDATO date-time, "
     "KLASSIFIKATIONSTYPE text(3), BEMARKNING memo, VABENTYPE1 text(12), VABENNR1 text(15), "
     "KUPUDLEVERET1 text(3), VABENTYPE2 text(12), VABENNR2 text(15), KUPUDLEVERET2 text(3), "
     "BANKKONTO text(14), GIROKONTO text(14), audit, TYPEIDKORT text(2), ANCDATO date-time, "
     "KOEN text(1), VABEN1KAMMER text(3), VABEN2KAMMER text(3), PNUMMER text(8), "
     "SNUMMER text(8), MOBILTLF text(11), TELEFAX text(11), EMAIL text(50), IDBILLEDE blob, "
     "ADRBILLEDE blob, UDRUSTBEM memo"},
    {"TJENUDN", "TJENUDNID", "TJENUDNID",
     "TJENUDNID integer required, PERSONID integer required, TJENUDNFRA date-time, "
     "TJENUDNTIL date-time, GRAD text(7), FUNKTION integer, FAGGRP integer, FUNKTION2 integer, "
     "FAGGRP2 integer, ENKADRERING text(10), audit"},
    {"UDDANNELSE", "UDDANNELSEID", "UDDANNELSEID",
     "UDDANNELSEID integer required, PERSONID integer required, UDDANNELSEFRA date-time, "
     "UDDANNELSETIL date-time, UDDANNELSE text(20), MYNDIGHEDENHED text(11), BEFOJELSE text(5), "
     "UDLOB text(7), STATUS text(1), SEBEMARKNING text(3), audit"},
    {"DEKO", "DEKOID", "DEKOID",
     "DEKOID integer required, PERSONID integer required, ARSTAL integer, DEKORATION text(20), "
     "audit"},
    {"DUELIG", "DUELIGID", "DUELIGID",
     "DUELIGID integer required, PERSONID integer required, ARSTAL integer, TYPEMETAL text(6), "
     "TEGN text(13), audit"},
    {"VABENOPBKONTROL", "VOKID", "VOKID",
     "VOKID integer required, PERSONID integer required, DATO date-time, ANSVARLIG text(40), "
     "audit"},
    {"MARKERING", "MARKERINGID", "MARKERINGID",
     "MARKERINGID integer required, PERSONID integer required, MARKERINGSKODE integer, audit"},
    {"UDLEVUDRUST", "UDLEVUDRUSTID", "UDLEVUDRUSTID",
     "UDLEVUDRUSTID integer required, PERSONID integer required, UDRUSTNINGSNR integer, audit, "
     "UDLEVERETDEN date-time, UDLEVERETAF text(20)"},
    {"AFDELING", "AFDELINGSKODE", "",
     "AFDELINGSKODE text(5) required, BESKRIVELSE text(30), audit"},
    {"BEFOJELSE", "BEFOJELSE", "", "BEFOJELSE text(30) required, audit"},
    {"DEKOKODE", "DEKORATIONSKODE", "",
     "DEKORATIONSKODE text(20) required, BESKRIVELSE text(60), audit"},
    {"DUELIGTEGN", "DUELIGTEGN", "", "DUELIGTEGN text(13) required, audit"},
    {"ENHED", "ENHEDSKODE", "",
     "ENHEDSKODE text(10) required, BESKRIVELSE text(65), FELNR text(6), TYPEENHED text(1), "
     "KODE text(12), audit"},
    // A primary key column cannot be null, so the key is required here.
    {"ENKADRERING", "ENKADRERINGID", "ENKADRERINGID",
     "ENKADRERINGID integer required, ENHED text(10), BESKRIVELSE text(30), ONUMMER text(8), "
     "audit"},
    {"FAGGRP", "FAGGRUPPE", "", "FAGGRUPPE text(23) required, FAGKODE integer, audit"},
    {"FUNKKODE", "FUNKTION", "",
     "FUNKTION integer required, BESKRIVELSE text(15), FAGGRP integer, audit"},
    {"GRAD", "GRAD", "",
     "GRAD text(7) required, BESKRIVELSE text(30), GRADGRUPPE text(2), BESKRIV_UK text(30), "
     "BESKRIV_D text(30), MARINEBESKRIV_UK text(30), MARINEBESKRIV_D text(30), audit"},
    {"HJVG", "HJVGID", "HJVGID",
     "HJVGID integer required, HJVK text(10) required, HJVG text(30), ADRESSE text(30), "
     "POSTNR text(4), HJVGTLF text(11), audit"},
    {"MARKKODE", "MARKERINGSKODE", "MARKERINGSKODE",
     "MARKERINGSKODE integer required, BESKRIVELSE text(20), audit"},
    {"POSTNR", "POSTNR", "", "POSTNR text(4) required, BESKRIVELSE text(20), audit"},
    {"UDDTITLER", "FORKORTELSE", "",
     "FORKORTELSE text(20) required, BESKRIVELSE text(60), NORMTIMER integer, DELKURSUS text(3), "
     "DELAFKURSUS text(20), audit"},
    {"UDRUSTNING", "UDRUSTNINGSNR", "UDRUSTNINGSNR",
     "UDRUSTNINGSNR integer required, BESKRIVELSE text(50), audit"},
    {"VABEN", "VABENTYPE", "", "VABENTYPE text(12) required, BESKRIVELSE text(30), audit"},
    {"INDSTILLINGER", "INDSTILLINGID", "",
     "INDSTILLINGID integer required, KOMPAGNINR text(10), KMPADRESSE text(30), "
     "KMPPOSTNR text(4), KMPTELEFON text(11), KMPTELEFAX text(11), KMPINTERNET text(50), "
     "KMPEMAIL text(50), EKSPORTMAPPE text(50), audit, PICTURESIZE integer, EKSPORTTYPE text(5)"},
    {"KRITERIER", "KRITERIERID", "",
     "KRITERIERID integer required, FRA_FODSELSDATO date-time, TIL_FODSELSDATO date-time, "
     "KOEN text(6), FRA_POSTNR text(4), TIL_POSTNR text(4), ENKADRERING text(10), "
     "MOBILISABEL text(20), IDKORTUDLEV text(3), KLASSIFIKATIONSTYPE text(3), "
     "VAABENTYPE text(12), GRAD text(7), KOEREUDDANNELSE text(75), FRA_FUNKTION integer, "
     "TIL_FUNKTION integer, FRA_FAGGRP integer, TIL_FAGGRP integer, MARKERINGSKODE integer, "
     "FRA_VAABENOPB date-time, TIL_VAABENOPB date-time, audit"},
    // The change record, written by the triggers only: a change, and its changed columns.
    {"AENDRINGSLOG", "AENDRINGID", "",
     "AENDRINGID integer required, TIDSPUNKT date-time required, BRUGER text(10), "
     "TABEL text(31) required, RAEKKE text(40), PERSONID integer, HANDLING text(1) required, "
     "BESKRIVELSE text(100)"},
    {"AENDRINGSFELT", "AENDRINGID, FELT", "",
     "AENDRINGID integer required, FELT text(31) required, FOER text(4000), EFTER text(4000)"},
    // One row per bulk job, locked by the workstation that runs it.
    {"JOBLAAS", "JOBNAVN", "", "JOBNAVN text(20) required"},
    // A primary key column cannot be null, so the key is required here.
    {"BRUGERE", "BRUGERID", "BRUGERID",
     "BRUGERID integer required, BRUGERNAVN text(10), BRUGERPASSWORD text(128), "
     "BRUGERNIVEAU integer, BRUGEROPRETTETDEN date-time, BRUGERRETTETDEN date-time, "
     "BRUGERRETTETAF text(10)"},
    {"UDSK_ALARMERINGSPLAN", "ALARMERINGSPLANID", "ALARMERINGSPLANID",
     "ALARMERINGSPLANID integer required, ENHED text(10), GRAD text(10), TELEFON text(11), "
     "FUNKTIONBESKRIVELSE text(15), FUNKTION integer, DELING text(1), ENHEDSTEKST text(30), "
     "NAVN text(75), PNUMMER text(8), SNUMMER text(8), FOEDSELSDATO date-time, "
     "MOBILTLF text(11), PERSONID integer"},
    {"UDSK_TELEFONLISTE", "TELEFONLISTEID", "TELEFONLISTEID",
     "TELEFONLISTEID integer required, ENHED text(10), ENHEDSTEKST text(30), FUNKTION text(10), "
     "FUNKTIONBESKRIVELSE text(15), GRAD text(10), EFTERNAVN text(30), FORNAVNE text(30), "
     "COADR text(30), ADRESSE text(30), ADRESSE1 text(30), POSTNR text(4), BYNAVN text(30), "
     "TELEFON text(11), MOBILTLF text(11), EMAIL text(50), PERSONID integer"},
    {"UDSK_VABENLISTE", "VABENLISTEID", "VABENLISTEID",
     "VABENLISTEID integer required, ENHED text(10), ENHEDSTEKST text(30), FUNKTION text(10), "
     "FUNKTIONBESKRIVELSE text(15), GRAD text(10), FOEDSELSDATO date-time, EFTERNAVN text(30), "
     "FORNAVNE text(30), TELEFON text(11), VABENTYPE text(12), VABENNR text(15), "
     "VABEN1KAMMER text(3), BAMM text(3), PERSONID integer, PNUMMER text(8)"},
    {"UDSK_UDDANNELSESOVERSIGT", "UDDANNELSESOVERSIGTID", "UDDANNELSESOVERSIGTID",
     "UDDANNELSESOVERSIGTID integer required, ENHED text(10), ENHEDSTEKST text(30), "
     "FUNKTION text(10), FUNKTIONBESKRIVELSE text(15), GRAD text(10), FOEDSELSDATO date-time, "
     "EFTERNAVN text(30), FORNAVNE text(30), COADR text(30), ADRESSE text(30), "
     "ADRESSE1 text(30), POSTNR text(4), BYNAVN text(30), TELEFON text(11), MOBILTLF text(11), "
     "UDDANNELSEFRA date-time, UDDANNELSETIL date-time, UDDANNELSE text(20), "
     "MYNDIGHEDENHED text(11), BEFOJELSE text(5), UDLOB text(7), STATUS text(1), "
     "SEBEMARKNING text(3), PERSONID integer, PNUMMER text(8), KOREUDDANNELSE text(75), "
     "SPECIALUDDANNELSE text(75)"},
    {"UDSK_VABENOPBKONTROL", "VABENOPBKONTROLID", "VABENOPBKONTROLID",
     "VABENOPBKONTROLID integer required, PERSONID integer, PNUMMER text(8), ENHED text(10), "
     "ENHEDSTEKST text(30), FUNKTION text(10), FUNKTIONBESKRIVELSE text(15), GRAD text(10), "
     "FOEDSELSDATO date-time, EFTERNAVN text(30), FORNAVNE text(30), COADR text(30), "
     "ADRESSE text(30), ADRESSE1 text(30), POSTNR text(4), BYNAVN text(30), TELEFON text(11), "
     "MOBILTLF text(11), VABENOPBDATO date-time, ANSVARLIG text(40), VABENTYPE1 text(12), "
     "VABENNR1 text(15), VABEN1KAMMER text(3)"},
    {"UDSK_UDRUSTNING", "UDSK_UDRUSTNINGID", "UDSK_UDRUSTNINGID",
     "UDSK_UDRUSTNINGID integer required, PERSONID integer required, ENHED text(10), "
     "ENHEDSTEKST text(30), FUNKTION text(10), FUNKTIONBESKRIVELSE text(15), GRAD text(10), "
     "FOEDSELSDATO date-time, EFTERNAVN text(30), FORNAVNE text(30), COADR text(30), "
     "ADRESSE text(30), ADRESSE1 text(30), POSTNR text(4), BYNAVN text(30), TELEFON text(11), "
     "MOBILTLF text(11), PNUMMER text(8), UDRUSTNINGSNR integer, BESKRIVELSE text(50), "
     "UDLEVERETDEN date-time, UDLEVERETAF text(20)"},
    {"FUNKOVER", "KATEGORI", "", "KATEGORI text(23) required, FUNKKODE text(9), audit"},
    // Nothing else fills the key of arrivals and departures, so the database does.
    {"TILAFG", "TILAFGID", "TILAFGID",
     "TILAFGID integer required, PERSONID integer required, TILAFG text(1), DATO date-time, "
     "ENHED text(10), DST text(10), audit"},
};

// Written as "INDEX TABLE (COLUMNS)" and kept sorted by index name, because
// secondaryIndexesAreKept compares this list as it stands with the sorted keys of a map. The order
// is by character code: DEKOKODE_BESKRIVELSE comes before DEKO_PID_ARSTAL because "K" is lower
// than "_". Indexes that belong to a constraint, such as primary keys, do not go here.
const char* const kIndexes[] = {
    "AENDRINGSLOG_PERSONID AENDRINGSLOG (PERSONID)",
    "AFDELING_BESKRIVELSE AFDELING (BESKRIVELSE)",
    "DEKOKODE_BESKRIVELSE DEKOKODE (BESKRIVELSE)",
    "DEKO_PID_ARSTAL DEKO (PERSONID, ARSTAL)",
    "DUELIG_PID_ARSTAL DUELIG (PERSONID, ARSTAL)",
    "GRAD_BESKRIVELSE GRAD (BESKRIVELSE)",
    "MARKERING_PERSONID MARKERING (PERSONID)",
    "STAMKORT_EFTERNAVN STAMKORT (EFTERNAVN)",
    "STAMKORT_ENHED STAMKORT (ENHED)",
    "STAMKORT_FOEDSELSDATO STAMKORT (FOEDSELSDATO)",
    "STAMKORT_FORNAVNE STAMKORT (FORNAVNE)",
    "STAMKORT_TELEFON STAMKORT (TELEFON)",
    "TJENUDN_PID_TUFRA TJENUDN (PERSONID, TJENUDNFRA)",
    "UDDANNELSE_PID_UFRA UDDANNELSE (PERSONID, UDDANNELSEFRA)",
    "UDLEVUDRUST_PERSONID UDLEVUDRUST (PERSONID)",
    "UDRUSTNING_BESKRIVELSE UDRUSTNING (BESKRIVELSE)",
    "UDSK_APLAN_ENHED_FUNKTION UDSK_ALARMERINGSPLAN (ENHED, FUNKTION)",
    "UDSK_TLFLISTE_EFTERFOR UDSK_TELEFONLISTE (EFTERNAVN, FORNAVNE)",
    "VABENOPBKONTROL_PID_ARSTAL VABENOPBKONTROL (PERSONID, DATO)",
};

// The order is that of the columns in the tables, since expectedColumns puts these four in the
// place of "audit".
const char* const kAuditColumns[] = {"OPRETTETAF text(10)", "OPRETTETDEN date-time",
                                     "RETTETAF text(10)", "RETTETDEN date-time"};

// Turns the compact column text into one entry per column. DEKO has four columns of its own and
// "audit", so it gives 4 + 4 = 8 entries. The schema check, insertRow and the service period test
// all work from this list.
QStringList expectedColumns(const ExpectedTable& table)
{
    QStringList columns;
    // Splitting needs exactly a comma and a space between columns; with the space missing, two
    // columns would stay one entry and the comparison would fail.
    for (const QString& column : QString::fromLatin1(table.columns).split(QStringLiteral(", "))) {
        if (column == QLatin1String("audit")) {
            for (const char* audit : kAuditColumns)
                columns << QString::fromLatin1(audit);
        } else {
            columns << column;
        }
    }
    return columns;
}

// Puts the type codes of Firebird's RDB$FIELDS into the words used in kTables. The length is in
// characters, not bytes, and counts only for text: type 37 with length 30 gives "text(30)". The
// sub type matters only for blobs, where 1 marks text.
QString typeText(int fieldType, int subType, int length)
{
    switch (fieldType) {
    case 8:
        return QStringLiteral("integer");
    case 35:
        return QStringLiteral("date-time");
    case 37:
        return QStringLiteral("text(%1)").arg(length);
    case 261:
        return subType == 1 ? QStringLiteral("memo") : QStringLiteral("blob");
    // A type kTables has no word for still gets a text, so the column comparison fails and shows
    // the code, for example "type 16".
    default:
        return QStringLiteral("type %1").arg(fieldType);
    }
}

// Runs a query and collects its first column as text, in the order the query returns the rows. The
// callers compare the list as it is, so the sorting has to be in the SQL. No rows give an empty
// list.
QStringList firstColumn(Transaction& transaction, const QString& sql,
                        const QVariantList& params = {})
{
    Statement statement(transaction, sql);
    statement.execute(params);
    QStringList values;
    while (statement.next())
        values << statement.value(0).toString();
    return values;
}

// The name must be one that stands in kTables. The result refers to the entry in that static
// array, so it stays valid for the whole run.
const ExpectedTable& expectedTable(const char* name)
{
    return *std::find_if(
        std::begin(kTables), std::end(kTables),
        [name](const ExpectedTable& table) { return qstrcmp(table.name, name) == 0; });
}

// Gives midnight at the start of the day, with negative numbers for the past: -1 is yesterday at
// 00:00 and 0 is today at 00:00. Periods in the tests thus begin and end on whole days, whatever
// the time of the run.
QDateTime daysFromToday(int days)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(0, 0));
}

// Adds one test row for each table the filter accepts, named after the table so that a failure
// tells which one it was. The row carries only the position in kTables, a plain int that QFETCH
// can read without registering a type. The filter is a function pointer, so a lambda passed here
// cannot capture anything.
void addTableRows(bool (*include)(const ExpectedTable&))
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kTables)); ++i) {
        if (include(kTables[i]))
            QTest::newRow(kTables[i].name) << i;
    }
}

bool hasAuditColumns(const ExpectedTable& table)
{
    // The lower-case word cannot be mistaken for a column, as the column names in kTables are all
    // upper case.
    return QString::fromLatin1(table.columns).contains(QLatin1String("audit"));
}

} // namespace

class SchemaTest : public QObject
{
    Q_OBJECT

    TestDatabase m_database;
    // Declared after m_database so that it is destroyed before it. Tests that insert rows through
    // it do not commit them, and namesSortInDanishOrder relies on that: it expects to find only
    // its own names in STAMKORT.
    std::unique_ptr<Attachment> m_attachment;

    // Inserts a row with only the required columns the database does not fill itself, and
    // returns its key. `number` keeps text keys apart.
    static QVariant insertRow(Transaction& transaction, const ExpectedTable& table, int number)
    {
        // The two lists grow together, so the nth value belongs to the nth name and to the nth
        // question mark.
        QStringList names;
        QVariantList values;
        for (const QString& column : expectedColumns(table)) {
            // "HJVK text(10) required" splits into "HJVK", "text(10)" and "required", so part 0 is
            // the name and part 1 the type.
            const QStringList parts = column.split(QLatin1Char(' '));
            // Optional columns stay null. The generated key has to be skipped although it is
            // required, or the test would supply the very value the database should make.
            if (!column.endsWith(QLatin1String(" required")) || parts[0] == table.generated)
                continue;
            names << parts[0];
            // Text columns get "K1" for number 1, which is short enough for the narrowest required
            // text column of the tables inserted here, the four characters of POSTNR. PERSONID in
            // the tables about a member simply gets the number, without a member being made for
            // it.
            if (parts[1] == QLatin1String("integer"))
                values << number;
            else if (parts[1] == QLatin1String("date-time"))
                values << QDateTime::currentDateTime();
            else
                values << QStringLiteral("K%1").arg(number);
        }
        // The key is read back from the database, which works alike for keys it generates and for
        // keys given in the values.
        const QString returning = QStringLiteral(" RETURNING ") + QLatin1String(table.key);
        QString sql = QStringLiteral("INSERT INTO ") + QLatin1String(table.name);
        // STAMKORT ends up here: its only required column is the generated PERSONID. An INSERT
        // cannot have an empty column list, so the database is asked for a row of defaults
        // instead.
        if (names.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            // One question mark per name. For HJVG and number 1 the statement becomes "INSERT INTO
            // HJVG (HJVK) VALUES (?) RETURNING HJVGID", run with the value "K1".
            QStringList marks;
            marks.fill(QStringLiteral("?"), names.size());
            sql += QStringLiteral(" (%1) VALUES (%2)")
                       .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        return Statement(transaction, sql + returning).executeScalar(values);
    }

    // Reads the audit columns of one row in a fixed order the callers index by: 0 is the creator,
    // 1 the time of creation, 2 the last changer and 3 the time of the change. Table and key names
    // go into the SQL text, the key value goes in as a parameter.
    static QVariantList auditValues(Transaction& transaction, const ExpectedTable& table,
                                    const QVariant& key)
    {
        return Statement(transaction,
                         QStringLiteral("SELECT OPRETTETAF, OPRETTETDEN, RETTETAF, RETTETDEN "
                                        "FROM %1 WHERE %2 = ?")
                             .arg(QLatin1String(table.name), QLatin1String(table.key)))
            .executeRow({key});
    }

    // Stores the name in a context variable of the session, where the database can read it when it
    // fills the audit columns. USER_SESSION variables last as long as the attachment, not just the
    // transaction, so a test that calls this should use an attachment of its own.
    static void setProgramUser(Transaction& transaction, const QString& user)
    {
        // RDB$DATABASE has exactly one row, so the function is called once. The cast gives the
        // parameter a type, which it would otherwise lack as a bare function argument.
        Statement(transaction, "SELECT RDB$SET_CONTEXT('USER_SESSION', 'MANDROL_USER', "
                               "CAST(? AS VARCHAR(40))) FROM RDB$DATABASE")
            .executeScalar({user});
    }

    // Only the surname is given; the database makes the PERSONID that is returned. The service
    // period tests hang their periods on it.
    static int addMember(Transaction& transaction)
    {
        return Statement(transaction, "INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Prøve') "
                                      "RETURNING PERSONID")
            .executeScalar()
            .toInt();
    }

    // Periods as "from:to:unit" in days from today, separated by ";"; an empty day is null.
    static void addPeriods(Transaction& transaction, int personId, const QString& periods)
    {
        // Prepared once and executed again for each period.
        Statement insert(transaction, "INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL, "
                                      "ENKADRERING) VALUES (?, ?, ?, ?)");
        // Skipping empty parts makes an empty text mean no periods at all, which the "no period"
        // case needs.
        for (const QString& period : periods.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Here empty parts must be kept, for they stand for missing dates. "-399::NU" gives
            // "-399", "" and "NU": a start 399 days ago, no end, and the unit NU. The trimming
            // removes the space that follows a semicolon in the test data.
            const QStringList parts = period.trimmed().split(QLatin1Char(':'));
            const auto day = [](const QString& text) {
                return text.isEmpty() ? QVariant() : QVariant(daysFromToday(text.toInt()));
            };
            insert.execute({personId, day(parts[0]), day(parts[1]), parts[2]});
        }
    }

private slots:
    // Qt Test calls this once before the tests. No script is run, so the tests see the database
    // just as TestDatabase makes it.
    void initTestCase() { m_attachment = m_database.connect(); }

    void everyTableIsThere()
    {
        Transaction transaction(*m_attachment);
        // Both lists are sorted, since kTables is not in alphabetical order. Comparing whole lists
        // catches a missing table as well as one that nobody has listed, and the test on
        // RDB$VIEW_BLR keeps views out.
        QStringList expected;
        for (const auto& table : kTables)
            expected << QString::fromLatin1(table.name);
        expected.sort();
        QCOMPARE(firstColumn(transaction,
                             "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                             // a served database keeps its users in tables of the server's
                             "AND RDB$RELATION_NAME NOT STARTING WITH 'PLG$' "
                             "ORDER BY 1"),
                 expected);
    }

    void tableHasItsColumnsAndKey_data()
    {
        addTableRows([](const ExpectedTable&) { return true; });
    }

    void tableHasItsColumnsAndKey()
    {
        QFETCH(int, index);
        const ExpectedTable& table = kTables[index];
        Transaction transaction(*m_attachment);
        // A column can be required by itself or through its domain, so the null flag is taken from
        // the column first, then from the domain, and counts as 0 when neither has one. Sorting by
        // position makes the order of the columns part of the check.
        Statement columns(transaction,
                          "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
                          "F.RDB$CHARACTER_LENGTH, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
                          "FROM RDB$RELATION_FIELDS RF "
                          "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                          "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION");
        columns.execute({QString::fromLatin1(table.name)});
        QStringList actual;
        while (columns.next()) {
            // Builds the same text as in kTables, for example "PERSONID integer required", so that
            // the two lists can be compared directly.
            QString column = columns.value(0).toString() + QLatin1Char(' ') +
                             typeText(columns.value(1).toInt(), columns.value(2).toInt(),
                                      columns.value(3).toInt());
            if (columns.value(4).toInt() == 1)
                column += QStringLiteral(" required");
            actual << column;
        }
        QCOMPARE(actual, expectedColumns(table));

        // Reads the columns of the index behind the primary key in key order. AENDRINGSFELT gives
        // two entries, AENDRINGID and FELT, and would fail if they were swapped.
        const QStringList key =
            firstColumn(transaction,
                        "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                        "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                        "ORDER BY S.RDB$FIELD_POSITION",
                        {QString::fromLatin1(table.name)});
        QCOMPARE(key, QString::fromLatin1(table.key).split(QStringLiteral(", ")));
    }

    void secondaryIndexesAreKept()
    {
        Transaction transaction(*m_attachment);
        // Gives one row for each column of an index, in order within the index. Indexes that serve
        // a constraint are left out by the NOT EXISTS; the primary keys are checked in
        // tableHasItsColumnsAndKey.
        Statement segments(transaction,
                           "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), "
                           "TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
                           "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                           "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 "
                           "FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = "
                           "I.RDB$INDEX_NAME) ORDER BY 1, S.RDB$FIELD_POSITION");
        segments.execute();
        // Gathers the rows of an index under its name. The two rows of DEKO_PID_ARSTAL become the
        // column list PERSONID, ARSTAL, and later the line "DEKO_PID_ARSTAL DEKO (PERSONID,
        // ARSTAL)".
        QMap<QString, QStringList> columnsByIndex;
        QMap<QString, QString> tableByIndex;
        while (segments.next()) {
            const QString index = segments.value(0).toString();
            tableByIndex[index] = segments.value(1).toString();
            columnsByIndex[index] << segments.value(2).toString();
        }
        QStringList actual;
        // A QMap is walked in the order of its keys, which is why kIndexes has to be sorted the
        // same way.
        for (auto it = tableByIndex.cbegin(); it != tableByIndex.cend(); ++it)
            actual << QStringLiteral("%1 %2 (%3)")
                          .arg(it.key(), it.value(), columnsByIndex[it.key()].join(", "));
        QStringList expected;
        for (const char* index : kIndexes)
            expected << QString::fromLatin1(index);
        QCOMPARE(actual, expected);
    }

    // A database made before the PERSONID indexes gets them from the update script.
    void updateScriptAddsThePersonIdIndexes()
    {
        // A database of its own, so that dropping the indexes cannot disturb
        // secondaryIndexesAreKept.
        TestDatabase older;
        {
            // The inner block ends the transaction and closes the attachment before the script
            // runs, so nothing here still holds the tables when the script builds indexes on them.
            const std::unique_ptr<Attachment> attachment = older.connect();
            Transaction transaction(*attachment);
            Statement(transaction, "DROP INDEX MARKERING_PERSONID").execute();
            Statement(transaction, "DROP INDEX UDLEVUDRUST_PERSONID").execute();
            // Firebird carries out the drops for others to see only at the commit; without it the
            // script would meet indexes that still exist.
            transaction.commit();
        }
        older.runScript(
            QStringLiteral(MANDROL_SOURCE_DIR "/resources/updates/personid-indexes.sql"));
        const std::unique_ptr<Attachment> attachment = older.connect();
        Transaction transaction(*attachment);
        // Both names must be there again, hence 2. Only the names are checked here, not the
        // columns.
        QCOMPARE(Statement(transaction, "SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME "
                                        "IN ('MARKERING_PERSONID', 'UDLEVUDRUST_PERSONID')")
                     .executeScalar()
                     .toInt(),
                 2);
    }

    void generatedKeysNeverRepeat_data()
    {
        addTableRows([](const ExpectedTable& table) { return *table.generated != '\0'; });
    }

    void generatedKeysNeverRepeat()
    {
        QFETCH(int, index);
        Transaction transaction(*m_attachment);
        // Both rows go into the same transaction. The numbers 1 and 2 keep other required columns
        // apart, such as HJVK with "K1" and "K2", so that only the generated keys are put to the
        // test.
        const QVariant first = insertRow(transaction, kTables[index], 1);
        const QVariant second = insertRow(transaction, kTables[index], 2);
        QVERIFY(!first.isNull());
        QVERIFY(!second.isNull());
        QVERIFY(first != second);
    }

    void auditColumnsAreFilledByTheDatabase_data() { addTableRows(hasAuditColumns); }

    void auditColumnsAreFilledByTheDatabase()
    {
        QFETCH(int, index);
        const ExpectedTable& table = kTables[index];
        auto attachment = m_database.connect(); // a fresh session without a program user
        Transaction transaction(*attachment);
        // Taken before the insert, with a second to spare here and another at the upper limit, so
        // that a stored time with coarser fractions still passes. At 12:00:00.9 a stored
        // 12:00:00.0 is accepted, as the lower limit is 11:59:59.9.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const QVariant key = insertRow(transaction, table, 1);
        const QVariantList created = auditValues(transaction, table, key);
        // With no program user set in this session, the database falls back on the name of the
        // connected database user.
        QCOMPARE(created.at(0).toString(), QStringLiteral("SYSDBA"));
        QVERIFY(created.at(1).toDateTime() >= before);
        QVERIFY(created.at(1).toDateTime() <= QDateTime::currentDateTime().addSecs(1));
        // A new row counts as last changed by its creator at the moment of creation.
        QCOMPARE(created.at(2), created.at(0));
        QCOMPARE(created.at(3), created.at(1));

        // The creator stays even when an update tries to change it.
        setProgramUser(transaction, QStringLiteral("ADMINISTRATOR"));
        Statement(transaction, QStringLiteral("UPDATE %1 SET OPRETTETAF = 'X' WHERE %2 = ?")
                                   .arg(QLatin1String(table.name), QLatin1String(table.key)))
            .execute({key});
        const QVariantList changed = auditValues(transaction, table, key);
        QCOMPARE(changed.at(0), created.at(0));
        QCOMPARE(changed.at(1), created.at(1));
        // ADMINISTRATOR has 13 letters and RETTETAF holds 10, so the name is cut instead of making
        // the update fail.
        QCOMPARE(changed.at(2).toString(), QStringLiteral("ADMINISTRA")); // as long as a user name
        // Equal times are allowed, because the insert and the update may happen within the same
        // tick of the clock.
        QVERIFY(changed.at(3).toDateTime() >= created.at(3).toDateTime());
    }

    void userTimesAreFilledByTheDatabase()
    {
        Transaction transaction(*m_attachment);
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // BRUGERE has two time columns of its own instead of the audit columns. The insert offers
        // the year 2000 as the time of creation, and the check against the time before the insert
        // shows that the database replaces it.
        const QVariant id = Statement(transaction, "INSERT INTO BRUGERE (BRUGERNAVN, "
                                                   "BRUGEROPRETTETDEN) VALUES ('OLE', ?) "
                                                   "RETURNING BRUGERID")
                                .executeScalar({QDateTime(QDate(2000, 1, 1), QTime(0, 0))});
        // Used both before and after the update, so the two results come from the same query.
        Statement times(transaction, "SELECT BRUGEROPRETTETDEN, BRUGERRETTETDEN FROM BRUGERE "
                                     "WHERE BRUGERID = ?");
        const QVariantList created = times.executeRow({id});
        QVERIFY(created.at(0).toDateTime() >= before);
        QCOMPARE(created.at(1), created.at(0));

        // Tries to erase the time of creation while changing something else. The old value has to
        // survive, and only the time of change may move.
        Statement(transaction, "UPDATE BRUGERE SET BRUGERNIVEAU = 2, BRUGEROPRETTETDEN = NULL "
                               "WHERE BRUGERID = ?")
            .execute({id});
        const QVariantList changed = times.executeRow({id});
        QCOMPARE(changed.at(0), created.at(0));
        QVERIFY(changed.at(1).toDateTime() >= created.at(1).toDateTime());
    }

    void currentServicePeriod_data()
    {
        QTest::addColumn<QString>("periods");
        QTest::addColumn<QString>("expected"); // empty: no row
        // GAMMEL is over and SENERE starts in 30 days. NU began 399 days ago and has no end, so it
        // contains today.
        QTest::newRow("the one containing today") << "-800:-400:GAMMEL; -399::NU; 30::SENERE"
                                                  << "NU";
        // The last day still belongs to the period: an end of 0 is today.
        QTest::newRow("ending today") << "-30:0:NU; 10::SENERE"
                                      << "NU";
        // The first day belongs to it too, while a period that ended yesterday does not count as
        // current.
        QTest::newRow("starting today") << "-800:-1:GAMMEL; 0::NU; 10::SENERE"
                                        << "NU";
        // Both are open-ended and contain today; B wins because it began 10 days ago and A 800.
        QTest::newRow("two containing today: the later start") << "-800::A; -10::B"
                                                               << "B";
        QTest::newRow("none current: the latest") << "-800:-400:A; -399:-1:B"
                                                  << "B";
        // A period that has not begun yet can be chosen: C starts in 30 days, later than A, and
        // nothing is current.
        QTest::newRow("none current, one ahead: the latest") << "-800:-400:A; 30::C"
                                                             << "C";
        // A missing start does not exclude a period. It ended yesterday, but it is the only one
        // the member has.
        QTest::newRow("no start date") << ":-1:X"
                                       << "X";
        QTest::newRow("no period") << ""
                                   << "";
    }

    void currentServicePeriod()
    {
        QFETCH(QString, periods);
        QFETCH(QString, expected);
        Transaction transaction(*m_attachment);
        const int member = addMember(transaction);
        addPeriods(transaction, member, periods);
        // Another member with a period that contains today. If the procedure ignored its
        // parameter, ANDEN would turn up in the result, also in the case where no row is expected.
        addPeriods(transaction, addMember(transaction), QStringLiteral("-5::ANDEN"));

        Statement current(transaction, "SELECT * FROM HentAktuelTjenudn(?)");
        current.execute({member});
        if (expected.isEmpty()) {
            QVERIFY(!current.next());
            return;
        }
        // Exactly one row must come: the first next succeeds and the one after the checks fails.
        QVERIFY(current.next());
        QCOMPARE(current.value("ENKADRERING").toString(), expected);
        QCOMPARE(current.value("PERSONID").toInt(), member);
        QVERIFY(!current.next());
    }

    void currentServicePeriodHasTheServiceColumns()
    {
        Transaction transaction(*m_attachment);
        // The statement is never executed, as only the description of its columns is wanted. The 0
        // merely fills the parameter.
        Statement current(transaction, "SELECT * FROM HentAktuelTjenudn(0)");
        QStringList names;
        for (int i = 0; i < current.columnCount(); ++i)
            names << current.column(i).name;
        QStringList expected;
        // Keeps the first word of an entry, so "TJENUDNID integer required" gives "TJENUDNID". The
        // audit columns are included, since expectedColumns has already written them out.
        for (const QString& column : expectedColumns(expectedTable("TJENUDN")))
            expected << column.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(names, expected);
        // Names alone would not show a narrower result column, so three are checked further. The
        // lengths match text(10) and text(7) for TJENUDN in kTables.
        QCOMPARE(current.column(current.columnIndex("ENKADRERING")).length, 10);
        QCOMPARE(current.column(current.columnIndex("GRAD")).length, 7);
        QCOMPARE(current.column(current.columnIndex("FUNKTION")).type, ColumnType::Integer);
    }

    void courseAuthorityWidth_data()
    {
        QTest::addColumn<QString>("authority");
        QTest::addColumn<bool>("stored");
        QTest::newRow("five letters") << "INSTR" << true;
        // Five characters but seven bytes in UTF-8, as Ø and Æ take two each. It must fit, because
        // the width of BEFOJELSE counts characters.
        QTest::newRow("five Danish letters") << "KØRLÆ" << true;
        QTest::newRow("six letters") << "INSTRU" << false;
    }

    void courseAuthorityWidth()
    {
        QFETCH(QString, authority);
        QFETCH(bool, stored);
        Transaction transaction(*m_attachment);
        // Preparing the statement stays outside the exception check, so only executing it with the
        // long value may throw. The value has to be refused, not cut to five letters.
        Statement insert(transaction, "INSERT INTO UDDANNELSE (PERSONID, BEFOJELSE) VALUES (1, ?)");
        if (stored)
            insert.execute({authority});
        else
            QVERIFY_THROWS_EXCEPTION(DbError, insert.execute({authority}));
    }

    void namesSortInDanishOrder()
    {
        Transaction transaction(*m_attachment);
        Statement insert(transaction, "INSERT INTO STAMKORT (EFTERNAVN) VALUES (?)");
        // The Danish alphabet ends in Z, Æ, Ø, Å, and Aa sorts as Å. Aabenraa and Århus therefore
        // come last, and between them b goes before r.
        const QStringList danish{"Andersen", "Zebra", "Ærø", "Østerby", "Aabenraa", "Århus"};
        // Inserted in another order than the expected one, so a query that merely returned the
        // rows as stored would fail.
        for (const char* name : {"Århus", "Østerby", "Aabenraa", "Zebra", "Andersen", "Ærø"})
            insert.execute({QString::fromUtf8(name)});
        QCOMPARE(firstColumn(transaction, "SELECT EFTERNAVN FROM STAMKORT ORDER BY EFTERNAVN"),
                 danish);
    }

    void userNamesCompareExactly()
    {
        Transaction transaction(*m_attachment);
        Statement(transaction, "INSERT INTO BRUGERE (BRUGERNAVN) VALUES ('SYSADM')").execute();
        const QString count = "SELECT COUNT(*) FROM BRUGERE WHERE BRUGERNAVN = ?";
        // The exact name is counted first. It proves that the row can be found, so the 0 for the
        // lower-case name can only come from the difference in case.
        QCOMPARE(Statement(transaction, count).executeScalar({"SYSADM"}).toInt(), 1);
        QCOMPARE(Statement(transaction, count).executeScalar({"sysadm"}).toInt(), 0);
    }
};

// The class with Q_OBJECT is defined in a source file, so the output of moc has to be included
// below, after the class.
MANDROL_TEST(SchemaTest)
#include "SchemaTest.moc"
