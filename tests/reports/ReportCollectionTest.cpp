/*
 * Runs the collection step of the reports by itself, without criteria or output, and compares what
 * it leaves in the database. collect() runs one report and returns the progress it announced, and
 * rows() gives a work table as one line of text per row, with the company's letters in place of
 * the member numbers. Most expectations depend on the order of the rows as well as on their
 * contents. The record card report has no work table here and is checked by the units it writes to
 * the members.
 */
#include "ReportCompany.h"
#include "WorkTableRows.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"

#include <QTest>

using namespace mandrol;

class ReportCollectionTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Works on the module's transaction, so cleanup() releases it first.
    std::unique_ptr<test::ReportCompany> m_company;

    fb::Transaction& transaction() { return m_module->transaction(); }

    // Runs the collection to its end and returns the (done, total) pairs in the order they were
    // announced. Tests that only need the rows ignore the result.
    QList<QPair<int, int>> collect(const QString& reportKey)
    {
        QList<QPair<int, int>> progress;
        ReportCollection(transaction(), [&](int done, int total) {
            progress.append({done, total});
        }).run(*ReportDefinition::find(reportKey));
        return progress;
    }

    // The key is the work table's own id column. The company is passed along because the member
    // numbers come from the database and can only be compared as letters.
    QStringList rows(const QString& table, const QString& key)
    {
        return test::workTableRows(transaction(), *m_company, table, key);
    }

private slots:
    // A new company for each data row, so that one report's work rows cannot be mistaken for
    // another's.
    void init()
    {
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::ReportCompany>(transaction());
    }

    void cleanup()
    {
        m_company.reset();
        m_module.reset();
    }

    // The lists of column names in the comments give the order of the fields between the bars. A
    // member without a function has 0 there, not a gap.
    void collectionFillsItsWorkTable_data()
    {
        QTest::addColumn<QString>("reportKey");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");

        // ENHED|GRAD|TELEFON|FUNKTIONBESKRIVELSE|FUNKTION|DELING|ENHEDSTEKST|NAVN|PNUMMER|
        // SNUMMER|FOEDSELSDATO|MOBILTLF|PERSONID
        const QStringList alarmPlan{
            "110|SG|11111111|Gruppefører|10|1|1. gruppe|Anna Andersen, c/o Berg, Vejen 1, "
            "2. sal, 1000 København K|P1|S1|1980-05-01|21111111|A",
            "~|~|22222222|~|0|~|~|Bo Bertelsen, Skovvej 2, 9999 |~|~|1975-01-15|~|B",
            "120|KP|~|Delingsfører|100|1|2. gruppe|Carl Christian Frederik Christensen, "
            "c/o Familien Christensen-Dahl, Langgad|~|~|1990-12-24|~|C",
            "A1|MG|~|Skytte|2|A|Stab|Dorte Dahl, 8000 Aarhus C|~|~|2000-02-29|~|D",
            "1|~|~|~|0|1|1. deling|Erik Eriksen,  |~|~|~|~|E"};
        // DELING is the first character of the unit: 1 for 110, A for A1. NAVN joins name and
        // address and is cut at 75 characters, which ends C's text at "Langgad". The separators
        // stay when parts are missing: the unknown postal code 9999 leaves a space after it, and
        // E, without an address, ends in a comma and two spaces.
        QTest::newRow("alarm plan") << "ALARMERINGSPLAN"
                                    << "UDSK_ALARMERINGSPLAN"
                                    << "ALARMERINGSPLANID" << alarmPlan;
        // Both plans are collected into the same table with the same contents, so they share the
        // expected rows.
        QTest::newRow("assignment plan") << "ENKADRERINGSPLAN"
                                         << "UDSK_ALARMERINGSPLAN"
                                         << "ALARMERINGSPLANID" << alarmPlan;

        // ENHED|ENHEDSTEKST|FUNKTION|FUNKTIONBESKRIVELSE|GRAD|EFTERNAVN|FORNAVNE|COADR|ADRESSE|
        // ADRESSE1|POSTNR|BYNAVN|TELEFON|MOBILTLF|EMAIL|PERSONID
        QTest::newRow("telephone list")
            << "TELEFONLISTE"
            << "UDSK_TELEFONLISTE"
            << "TELEFONLISTEID"
            << QStringList{
                   "110|1. gruppe|10|Gruppefører|SG|Andersen|Anna|c/o Berg|Vejen 1|2. sal|1000|"
                   "København K|11111111|21111111|anna@example.dk|A",
                   " | |0| | |Bertelsen|Bo| |Skovvej 2| |9999| |22222222| | |B",
                   "120|2. gruppe|100|Delingsfører|KP|Christensen|Carl Christian Frederik|"
                   "c/o Familien Christensen-Dahl|Langgade 100| |2000|Frederiksberg| | | |C",
                   "A1|Stab|2|Skytte|MG|Dahl|Dorte| | | |8000|Aarhus C| | |dorte@example.dk|D",
                   "1|1. deling|0| | |Eriksen|Erik| | | | | | | | |E"};

        // ENHED|ENHEDSTEKST|FUNKTION|FUNKTIONBESKRIVELSE|GRAD|FOEDSELSDATO|EFTERNAVN|FORNAVNE|
        // COADR|ADRESSE|ADRESSE1|POSTNR|BYNAVN|TELEFON|MOBILTLF|UDDANNELSEFRA|UDDANNELSETIL|
        // UDDANNELSE|MYNDIGHEDENHED|BEFOJELSE|UDLOB|STATUS|SEBEMARKNING|PERSONID|PNUMMER|
        // KOREUDDANNELSE|SPECIALUDDANNELSE
        const QString anna = "110|~|10|Gruppefører|SG|1980-05-01|Andersen|Anna|c/o Berg|Vejen 1|"
                             "2. sal|1000|København K|11111111|21111111|";
        // One row per course, with the member's own data repeated in each. C, D and E have no
        // courses and are left out, unlike in the alarm plan and the telephone list. The unit's
        // text stays empty in this table even though A's unit has one.
        QTest::newRow("education overview")
            << "UDDANNELSESOVERSIGT"
            << "UDSK_UDDANNELSESOVERSIGT"
            << "UDDANNELSESOVERSIGTID"
            << QStringList{anna + "2001-03-01|2001-03-05|Grundkursus|HJV|Skyd|03.2030|G|JA|A|P1|"
                                  "Lastbil C|Sanitet",
                           anna + "2010-06-01|~|Førerkursus|~|~|~|E|NEJ|A|P1|Lastbil C|Sanitet",
                           "~|~|0|~|~|1975-01-15|Bertelsen|Bo|~|Skovvej 2|~|9999|~|22222222|~|"
                           "2005-01-01|2005-01-02|Førstehjælp|~|~|~|G|~|B|~|~|~"};

        // PERSONID|PNUMMER|ENHED|ENHEDSTEKST|FUNKTION|FUNKTIONBESKRIVELSE|GRAD|FOEDSELSDATO|
        // EFTERNAVN|FORNAVNE|COADR|ADRESSE|ADRESSE1|POSTNR|BYNAVN|TELEFON|MOBILTLF|
        // VABENOPBDATO|ANSVARLIG|VABENTYPE1|VABENNR1|VABEN1KAMMER
        const QString annaControl = "A|P1|110|~|10|Gruppefører|SG|1980-05-01|Andersen|Anna|"
                                    "c/o Berg|Vejen 1|2. sal|1000|København K|11111111|21111111|"
                                    "2022-02-02|%1|M/95|111|JA";
        // A has two rows that differ only in the person responsible, which is the %1 in the shared
        // text. Both carry the same control date. Members without a control have no row.
        QTest::newRow("weapon storage control")
            << "VÅBENOPBEVARINGSKONTROL"
            << "UDSK_VABENOPBKONTROL"
            << "VABENOPBKONTROLID"
            << QStringList{annaControl.arg("Jensen"), annaControl.arg("Olsen"),
                           "B|~|~|~|0|~|~|1975-01-15|Bertelsen|Bo|~|Skovvej 2|~|9999|~|22222222|"
                           "~|2019-09-09|Hansen|~|~|~"};

        // ENHED|ENHEDSTEKST|FUNKTION|FUNKTIONBESKRIVELSE|GRAD|FOEDSELSDATO|EFTERNAVN|FORNAVNE|
        // TELEFON|VABENTYPE|VABENNR|VABEN1KAMMER|BAMM|PERSONID|PNUMMER
        const QString carl = "120|2. gruppe|100|Delingsfører|KP|1990-12-24|Christensen|"
                             "Carl Christian Frederik|~|";
        // One row per weapon, but a member without weapons still gets a row with empty weapon
        // fields, as D and E do. B has such an empty row besides the one for the M/75. The five
        // members give seven rows.
        QTest::newRow("weapon list")
            << "VÅBENLISTE"
            << "UDSK_VABENLISTE"
            << "VABENLISTEID"
            << QStringList{"110|1. gruppe|10|Gruppefører|SG|1980-05-01|Andersen|Anna|11111111|"
                           "M/95|111|JA|NEJ|A|P1",
                           "~|~|0|~|~|1975-01-15|Bertelsen|Bo|22222222|~|~|~|~|B|~",
                           "~|~|0|~|~|1975-01-15|Bertelsen|Bo|22222222|M/75|222|~|~|B|~",
                           carl + "M/95|333|NEJ|JA|C|~",
                           carl + "M/75|334|~|~|C|~",
                           "A1|Stab|2|Skytte|MG|2000-02-29|Dahl|Dorte|~|~|~|~|~|D|~",
                           "1|1. deling|0|~|~|~|Eriksen|Erik|~|~|~|~|~|E|~"};
    }

    void collectionFillsItsWorkTable()
    {
        QFETCH(QString, reportKey);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);

        // What an earlier print left is replaced.
        collect(reportKey);
        // The second run is the one that is checked: rows left over from the first would show up
        // twice in the table.
        const QList<QPair<int, int>> progress = collect(reportKey);
        QCOMPARE(rows(table, key), expected);
        // One step per member the collection comes to (all of them, or those with rows in the
        // per-person table), without a jump at the end.
        const int total = progress.first().second;
        // The total depends on the report: five when the collection goes through all members,
        // fewer when it takes only those with rows of their own. It must not be 0 for this
        // company.
        QVERIFY(total > 0 && total <= 5);
        // The first announcement comes before any member is done, so a progress display can start
        // with the right total.
        QCOMPARE(progress.first().first, 0);
        QCOMPARE(progress.last(), qMakePair(total, total));
        // A count may be repeated but not skipped. Together with the start at 0 and the end at the
        // total, this means that each member is counted.
        for (int i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i].first - progress[i - 1].first <= 1);
    }

    // The equipment numbers are given by the database, so this table has its own test.
    void equipmentListHasOneRowPerLentItem()
    {
        // Unlike the data-driven test, this runs inside a test function, where the company exists
        // and can be asked for its item numbers.
        collect("UDRUSTNING");
        // PERSONID|ENHED|ENHEDSTEKST|FUNKTION|FUNKTIONBESKRIVELSE|GRAD|FOEDSELSDATO|EFTERNAVN|
        // FORNAVNE|COADR|ADRESSE|ADRESSE1|POSTNR|BYNAVN|TELEFON|MOBILTLF|PNUMMER|UDRUSTNINGSNR|
        // BESKRIVELSE|UDLEVERETDEN|UDLEVERETAF
        const QString anna = "A|110|~|10|Gruppefører|SG|1980-05-01|Andersen|Anna|c/o Berg|"
                             "Vejen 1|2. sal|1000|København K|11111111|21111111|P1|";
        // The same kind of item is lent to both A and D, so the number appears in two rows.
        const QString helmet = QString::number(m_company->helmet());
        // A's backpack has no date of issue and therefore comes before the helmet from 2021.
        // Members who have borrowed nothing are left out.
        QCOMPARE(
            rows("UDSK_UDRUSTNING", "UDSK_UDRUSTNINGID"),
            (QStringList{anna + QString::number(m_company->backpack()) + "|Rygsæk|~|~",
                         anna + helmet + "|Hjelm|2021-04-04|Kvarter",
                         "D|A1|~|2|Skytte|MG|2000-02-29|Dahl|Dorte|~|~|~|8000|Aarhus C|~|~|~|" +
                             helmet + "|Hjelm|2023-01-01|Depot"}));
    }

    // Members of the same surname come in the order they were entered, and a member's rows in
    // the per-person table's order: no date first, then by date and by when entered.
    void rowsComeInSurnameAndThenTheirOwnOrder()
    {
        // Returns the number the database gave the new member, which the courses below need.
        const auto member = [&](const QString& firstNames) {
            return fb::Statement(transaction(), "INSERT INTO STAMKORT (FORNAVNE, EFTERNAVN) "
                                                "VALUES (?, 'Andersen') RETURNING PERSONID")
                .executeScalar({firstNames});
        };
        // The date may be a null variant, which gives a course without a start date.
        const auto course = [&](const QVariant& person, const QVariant& from, const QString& name) {
            fb::Statement(transaction(), "INSERT INTO UDDANNELSE (PERSONID, UDDANNELSEFRA, "
                                         "UDDANNELSE) VALUES (?, ?, ?)")
                .execute({person, from, name});
        };
        // Frida is entered before Gustav but gets her course last, so the expected order can only
        // come from the members and not from the order of the courses.
        const QVariant first = member("Frida");
        const QVariant second = member("Gustav");
        const QVariant spring = QDate(2015, 3, 1).startOfDay();
        // Skyde and Sanitet share a date and are entered in this order. Sorted by name they would
        // change places, so the pair shows that the order of entry decides.
        course(second, spring, "Skyde");
        course(second, QDate(2012, 1, 1).startOfDay(), "Signal");
        // Entered third but expected first among Gustav's courses, because it has no date.
        course(second, QVariant(), "Ukendt");
        course(second, spring, "Sanitet");
        course(first, spring, "Føring");
        collect("UDDANNELSESOVERSIGT");
        // Sorting by the work table's id gives the rows in the order the collection numbered them.
        fb::Statement select(transaction(), "SELECT FORNAVNE, UDDANNELSE FROM "
                                            "UDSK_UDDANNELSESOVERSIGT ORDER BY "
                                            "UDDANNELSESOVERSIGTID");
        select.execute();
        QStringList rows;
        while (select.next())
            rows.append(select.value(0).toString() + "/" + select.value(1).toString());
        // The three named Andersen come in the order of entry, with Anna from the company first,
        // and Bertelsen follows. Anna's own courses are in date order, 2001 before 2010.
        QCOMPARE(rows, (QStringList{"Anna/Grundkursus", "Anna/Førerkursus", "Frida/Føring",
                                    "Gustav/Ukendt", "Gustav/Signal", "Gustav/Skyde",
                                    "Gustav/Sanitet", "Bo/Førstehjælp"}));
    }

    void recordCardPrintRefreshesEveryMembersUnit()
    {
        // A unit that none of the members has, so any card the collection passes over shows up in
        // the result.
        fb::Statement(transaction(), "UPDATE STAMKORT SET ENHED = 'GAMMEL'").execute();
        collect("STAMKORT");
        fb::Statement select(transaction(),
                             "SELECT EFTERNAVN, ENHED FROM STAMKORT ORDER BY EFTERNAVN");
        select.execute();
        QStringList units;
        while (select.next())
            units.append(select.value(0).toString() + "=" + select.value(1).toString());
        // Bertelsen has no unit in the service records, so the old value must be cleared and not
        // kept; the null reads as an empty text after the equals sign.
        QCOMPARE(units, (QStringList{"Andersen=110", "Bertelsen=", "Christensen=120", "Dahl=A1",
                                     "Eriksen=1"}));
    }
};

MANDROL_TEST(ReportCollectionTest)
#include "ReportCollectionTest.moc"
