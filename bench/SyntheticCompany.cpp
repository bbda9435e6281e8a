/*
 * Fills a database with made-up members for the benchmarks, in a fixed order. The code tables come
 * first, then each member with its dependent rows through statements prepared once, and last the
 * set-based statements that read the stored members and courses. One seeded random generator is
 * passed through all members, so adding, removing or moving a draw changes everything drawn after
 * it. The ranges of the draws must agree with the codes the first step stores. Everything happens
 * in the caller's transaction, and nothing here commits it.
 */
#include "SyntheticCompany.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace mandrol
{

namespace
{

// Some names hold Danish letters, so the benchmarks also carry text outside ASCII. The length of
// each list is the range of a draw, so adding a name changes the members that follow too.
const QStringList FirstNames = {"Anders", "Birgitte", "Carsten", "Dorthe", "Erik",   "Frida",
                                "Gert",   "Hanne",    "Ib",      "Jette",  "Kim",    "Lone",
                                "Mads",   "Nina",     "Ole",     "Pia",    "Søren",  "Tove",
                                "Ulrik",  "Vibeke",   "Åse",     "Ølstyk", "Ærbødig"};
const QStringList LastNames = {"Andersen",   "Bach",      "Christensen", "Dahl",    "Eriksen",
                               "Frandsen",   "Gregersen", "Hansen",      "Iversen", "Jensen",
                               "Kristensen", "Larsen",    "Madsen",      "Nielsen", "Olsen",
                               "Pedersen",   "Rasmussen", "Sørensen",    "Thomsen", "Villadsen",
                               "Østergaard", "Ærø",       "Aagaard"};
// This list and the ones below fill the code tables and are also drawn from for the members, which
// is why a member's unit, grade, function, course and weapon each have a row in their code table.
const QStringList Units = {"KMPSTAB", "1DEL", "2DEL", "3DEL", "4DEL"};
const QStringList Grades = {"MG", "KP", "SG", "OS", "LT"};
const QList<int> Functions = {110, 120, 130, 140, 998};
const QStringList Courses = {"GRU", "BASIS", "FØRER", "SKYDE", "SANITET"};
// The members pick by number % 2, so the list needs at least two entries and a third would not be
// used.
const QStringList Weapons = {"GV M/95", "PST M/01"};

// Prepares the statement anew on each call, which suits the short code tables and the single
// set-based statements; what is executed for each member is kept in MemberStatements instead.
void run(fb::Transaction& transaction, const QString& sql, const QVariantList& params = {})
{
    fb::Statement(transaction, sql).execute(params);
}

void generateCodeTables(fb::Transaction& transaction)
{
    for (int i = 0; i < Units.size(); ++i)
        run(transaction, "INSERT INTO ENKADRERING (ENHED, BESKRIVELSE) VALUES (?, ?)",
            {Units[i], "Enhed " + Units[i]});
    for (const QString& grade : Grades)
        run(transaction, "INSERT INTO GRAD (GRAD, BESKRIVELSE) VALUES (?, ?)",
            {grade, "Grad " + grade});
    for (int function : Functions)
        run(transaction, "INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) VALUES (?, ?)",
            {function, QString("Funktion %1").arg(function)});
    for (const QString& course : Courses)
        run(transaction, "INSERT INTO UDDTITLER (FORKORTELSE, BESKRIVELSE) VALUES (?, ?)",
            {course, "Kursus " + course});
    for (const QString& weapon : Weapons)
        run(transaction, "INSERT INTO VABEN (VABENTYPE, BESKRIVELSE) VALUES (?, ?)",
            {weapon, "Våben " + weapon});
    // The numbers 1 to 20 are the range generateMember draws lent items from, as the codes 1 to 5
    // below are for the markings. Change both places together.
    for (int item = 1; item <= 20; ++item)
        run(transaction, "INSERT INTO UDRUSTNING (UDRUSTNINGSNR, BESKRIVELSE) VALUES (?, ?)",
            {item, QString("Udrustning %1").arg(item)});
    for (int code = 1; code <= 5; ++code)
        run(transaction, "INSERT INTO MARKKODE (MARKERINGSKODE, BESKRIVELSE) VALUES (?, ?)",
            {code, QString("Markering %1").arg(code)});
    // DEKO1 to DEKO4, and TEGN1 to TEGN3 below, are the codes generateHonoursAndPictures puts
    // together from a member's id; fewer rows here would leave some of them without an entry.
    for (int code = 1; code <= 4; ++code)
        run(transaction, "INSERT INTO DEKOKODE (DEKORATIONSKODE, BESKRIVELSE) VALUES (?, ?)",
            {QString("DEKO%1").arg(code), QString("Dekoration %1").arg(code)});
    for (int code = 1; code <= 3; ++code)
        run(transaction, "INSERT INTO DUELIGTEGN (DUELIGTEGN) VALUES (?)",
            {QString("TEGN%1").arg(code)});
    // The settings row may already exist, so it is matched on its id and overwritten rather than
    // inserted a second time.
    run(transaction, "UPDATE OR INSERT INTO INDSTILLINGER (INDSTILLINGID, KOMPAGNINR, "
                     "KMPADRESSE, KMPPOSTNR, KMPTELEFON, EKSPORTMAPPE, PICTURESIZE, EKSPORTTYPE) "
                     "VALUES (1, '4DEL', 'Kasernevej 1', '4000', '40 40 40 40', '', 100, 'XLSX') "
                     "MATCHING (INDSTILLINGID)");
    // Gives 80 post codes, 4000 to 4790 in steps of ten. The members draw 4000 + 10 * (0 to 79),
    // so each address finds its town.
    for (int postCode = 4000; postCode < 4800; postCode += 10)
        run(transaction, "INSERT INTO POSTNR (POSTNR, BESKRIVELSE) VALUES (?, ?)",
            {QString::number(postCode), QString("By %1").arg(postCode)});
}

// Prepared once, executed for every member.
struct MemberStatements {
    // RETURNING PERSONID hands back the key of the new member, which the other five statements
    // need as their first value. The statements belong to one transaction and must not outlive it.
    explicit MemberStatements(fb::Transaction& transaction)
        : member(transaction,
                 "INSERT INTO STAMKORT (FOEDSELSDATO, FORNAVNE, EFTERNAVN, ADRESSE, POSTNR, "
                 "TELEFON, MOBILTLF, PNUMMER, ENHED, ANCDATO, VABENTYPE1, VABENNR1, EMAIL) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING PERSONID"),
          service(transaction, "INSERT INTO TJENUDN (PERSONID, TJENUDNFRA, TJENUDNTIL, GRAD, "
                               "FUNKTION, ENKADRERING) VALUES (?, ?, ?, ?, ?, ?)"),
          education(transaction, "INSERT INTO UDDANNELSE (PERSONID, UDDANNELSEFRA, "
                                 "UDDANNELSETIL, UDDANNELSE, STATUS) VALUES (?, ?, ?, ?, 'G')"),
          weaponCheck(transaction,
                      "INSERT INTO VABENOPBKONTROL (PERSONID, DATO, ANSVARLIG) VALUES (?, ?, ?)"),
          marking(transaction, "INSERT INTO MARKERING (PERSONID, MARKERINGSKODE) VALUES (?, ?)"),
          equipment(transaction, "INSERT INTO UDLEVUDRUST (PERSONID, UDRUSTNINGSNR, "
                                 "UDLEVERETDEN, UDLEVERETAF) VALUES (?, ?, ?, ?)")
    {
    }

    fb::Statement member;
    fb::Statement service;
    fb::Statement education;
    fb::Statement weaponCheck;
    fb::Statement marking;
    fb::Statement equipment;
};

// Gives the date as a date and time at the start of the day, the form in which all dates of the
// members are bound.
QVariant day(const QDate& date)
{
    return date.startOfDay();
}

// Stores the member first, since every other row needs its id. The draws inside the braced lists
// run from left to right by the rules of C++, which keeps the sequence the same from run to run.
void generateMember(MemberStatements& statements, QRandomGenerator& random, int number)
{
    // The offset is 0 to 18249 days, so births run from 1 January 1950 to 19 December 1999.
    // Joining follows 18 to 37 years later.
    const QDate born = QDate(1950, 1, 1).addDays(random.bounded(365 * 50));
    const QDate joined = born.addYears(18 + random.bounded(20));
    const QString unit = Units[random.bounded(Units.size())];
    const QString phone = QString("%1 %2 %3 %4")
                              .arg(random.bounded(10, 100))
                              .arg(random.bounded(10, 100))
                              .arg(random.bounded(10, 100))
                              .arg(random.bounded(10, 100));
    // The mobile number is the phone number with its first digit made 2: "47 12 80 33" gives "27
    // 12 80 33". Even numbers get a PNUMMER and odd ones null, so both cases occur in the lists.
    const int personId =
        statements.member
            .executeScalar(
                {day(born), FirstNames[random.bounded(FirstNames.size())],
                 LastNames[random.bounded(LastNames.size())], QString("Vej %1").arg(number),
                 QString::number(4000 + 10 * random.bounded(80)), phone, "2" + phone.mid(1),
                 number % 2 == 0 ? QVariant(QString::number(41000000 + number)) : QVariant(), unit,
                 day(joined), Weapons[number % 2], QString("DK-%1").arg(100000 + number),
                 QString("medlem%1@example.dk").arg(number)})
            .toInt();
    // One to four periods follow each other without a gap or an overlap. With a start of 1 March
    // 1990 and a length of three years, the first ends on 28 February 1993 and the next starts on
    // 1 March. The last one has a null end, so each member has exactly one open period.
    QDate from = joined;
    const int periods = 1 + random.bounded(4);
    for (int period = 0; period < periods; ++period) {
        const QDate to = from.addYears(1 + random.bounded(8)).addDays(-1);
        const bool last = period == periods - 1;
        statements.service.execute({personId, day(from), last ? QVariant() : day(to),
                                    Grades[random.bounded(Grades.size())],
                                    Functions[random.bounded(Functions.size())], unit});
        from = to.addDays(1);
    }
    // The count, 0 to 2, is drawn once and then counted down; it also sets the date, so a second
    // course lies two years after joining and is stored before the first.
    for (int course = random.bounded(3); course > 0; --course)
        statements.education.execute({personId, day(joined.addYears(course)),
                                      day(joined.addYears(course).addDays(5)),
                                      Courses[random.bounded(Courses.size())]});
    statements.weaponCheck.execute({personId, day(joined.addYears(1)), "Kvartermester"});
    // About one member in four gets a marking, with a code from 1 to 5.
    if (random.bounded(4) == 0)
        statements.marking.execute({personId, 1 + random.bounded(5)});
    for (int item = random.bounded(3); item > 0; --item)
        statements.equipment.execute({personId, 1 + random.bounded(20), day(joined), "Depotet"});
}

// Decorations, badges, photos and address maps, set-based over the members made.
void generateHonoursAndPictures(fb::Transaction& transaction)
{
    // The remainders of the id stand in for draws. Member 6 gets the year 2006, and MOD(6, 4) = 2
    // picks the third character of '1234', which makes 'DEKO3'.
    run(transaction, "INSERT INTO DEKO (PERSONID, ARSTAL, DEKORATION) SELECT PERSONID, "
                     "2000 + MOD(PERSONID, 20), 'DEKO' || SUBSTRING('1234' FROM 1 + MOD(PERSONID, "
                     "4) FOR 1) FROM STAMKORT "
                     "WHERE MOD(PERSONID, 3) = 0");
    // Odd ids only: member 7 gets the year 2002 and, as MOD(7, 3) = 1, 'TEGN2'.
    run(transaction, "INSERT INTO DUELIG (PERSONID, ARSTAL, TYPEMETAL, TEGN) SELECT PERSONID, "
                     "1995 + MOD(PERSONID, 25), 'Sølv', 'TEGN' || SUBSTRING('123' FROM 1 + "
                     "MOD(PERSONID, 3) FOR 1) FROM "
                     "STAMKORT WHERE MOD(PERSONID, 2) = 1");
    QFile photo(QStringLiteral(MANDROL_SOURCE_DIR "/resources/pictures/photo.png"));
    photo.open(QIODevice::ReadOnly);
    const QByteArray picture = photo.readAll();
    // One picture serves as both photo and map. Ids 20, 40, 60 get the photo and 1, 41, 81 the
    // map, so no member holds both.
    run(transaction, "UPDATE STAMKORT SET IDBILLEDE = ? WHERE MOD(PERSONID, 20) = 0", {picture});
    run(transaction, "UPDATE STAMKORT SET ADRBILLEDE = ? WHERE MOD(PERSONID, 40) = 1", {picture});
}

// Classifications running out around today, expiries of courses (one in fifty unreadable) and
// half the 10-year badges given, for the deadline list.
void generateDeadlines(fb::Transaction& transaction)
{
    // The dates are counted from the day of the run, from 300 days back to 1197 days ahead: member
    // 300 falls on today and member 600 lies 300 days ahead. They therefore move with the day the
    // company is made.
    run(transaction, "UPDATE STAMKORT SET KLASSIFIKATIONSTYPE = 'HEM', KLASSIFIKATIONSDATO = "
                     "DATEADD(MOD(PERSONID, 1500) - 300 DAY TO CAST('TODAY' AS DATE)) WHERE "
                     "MOD(PERSONID, 3) = 0");
    run(transaction, "UPDATE STAMKORT SET TEGN10AR = 'JA' WHERE MOD(PERSONID, 2) = 0");
    // UDLOB is text, month and year with a point between. Both come from the same remainder:
    // course 5 gives '06.2025', and the values run from '01.2020' to '12.2031'. Course 50 gets
    // '13.2026', whose month does not exist.
    run(transaction,
        "UPDATE UDDANNELSE SET UDLOB = CASE WHEN MOD(UDDANNELSEID, 50) = 0 THEN '13.2026' ELSE "
        "LPAD(CAST(CAST(1 + MOD(UDDANNELSEID, 12) AS INTEGER) AS VARCHAR(11)), 2, '0') || '.' || "
        "CAST(CAST(2020 + MOD(UDDANNELSEID, 12) AS INTEGER) AS VARCHAR(11)) END");
}

} // namespace

// The last two steps work on rows already stored, so they must follow the loop. With zero members
// only the code tables and the settings row are written. The number counts from 1 and goes into
// the address, weapon number and mail address, which keeps these distinct.
void SyntheticCompany::generate(fb::Transaction& transaction, int members)
{
    QRandomGenerator random(6215);
    generateCodeTables(transaction);
    MemberStatements statements(transaction);
    for (int number = 1; number <= members; ++number)
        generateMember(statements, random, number);
    generateHonoursAndPictures(transaction);
    generateDeadlines(transaction);
}

} // namespace mandrol
