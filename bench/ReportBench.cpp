// Times each report's collection beside the plain SQL that writes the same rows, and beside a
// call of the current-service-record procedure per member.
#include "BenchGoals.h"
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "reports/PrintScratch.h"
#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"

#include <algorithm>
#include <optional>

namespace mandrol::bench
{

namespace
{

// Each collection runs beside its floor this many times; the goal takes the median of the runs'
// ratios, each run and its floor measured one right after the other.
constexpr int kCollectionRuns = 3;

// Every member with the current service record, the texts of its codes and the town.
const QString kMembers = QStringLiteral(
    " FROM STAMKORT S LEFT JOIN HENTAKTUELTJENUDN(S.PERSONID) A ON 1 = 1 "
    "LEFT JOIN FUNKKODE F ON F.FUNKTION = A.FUNKTION LEFT JOIN POSTNR P ON P.POSTNR = S.POSTNR");
// The subquery must give at most one row, so FIRST 1 picks the lowest ENKADRERINGID when several
// rows share an ENHED. It reads the alias A, and so works only in a select that ends with
// kMembers.
const QString kUnitText =
    QStringLiteral("(SELECT FIRST 1 E.BESKRIVELSE FROM ENKADRERING E WHERE E.ENHED = "
                   "A.ENKADRERING ORDER BY E.ENKADRERINGID)");
// The names here and the values in kServiceValues are matched by position alone:
// FUNKTIONBESKRIVELSE, the fourth, takes F.BESKRIVELSE. A column added to one list must be added
// at the same place in the other.
const QString kService = QStringLiteral("ENHED, GRAD, FUNKTION, FUNKTIONBESKRIVELSE");
const QString kServiceValues = QStringLiteral("A.ENKADRERING, A.GRAD, A.FUNKTION, F.BESKRIVELSE");
// Eleven columns, paired by position with the eleven values of kAddressValues. The reports with
// one row per course, item or storage check share them.
const QString kAddress = QStringLiteral("PERSONID, PNUMMER, FOEDSELSDATO, FORNAVNE, EFTERNAVN, "
                                        "COADR, ADRESSE, ADRESSE1, POSTNR, TELEFON, MOBILTLF");
const QString kAddressValues =
    QStringLiteral("S.PERSONID, S.PNUMMER, S.FOEDSELSDATO, S.FORNAVNE, S.EFTERNAVN, S.COADR, "
                   "S.ADRESSE, S.ADRESSE1, S.POSTNR, S.TELEFON, S.MOBILTLF");
// PERSONID keeps the rows of one member together when several share a surname. The detail reports
// append their own keys after it, so it must stay the last part of the statement before them.
const QString kMemberOrder = QStringLiteral(" ORDER BY S.EFTERNAVN, S.PERSONID");

// FORNAVNE EFTERNAVN, the filled address lines, ", " POSTNR and the town.
const QString kNameLine = QStringLiteral(
    "SUBSTRING(S.FORNAVNE || ' ' || S.EFTERNAVN || COALESCE(', ' || NULLIF(S.COADR, ''), '') || "
    "COALESCE(', ' || NULLIF(S.ADRESSE, ''), '') || COALESCE(', ' || NULLIF(S.ADRESSE1, ''), '') "
    "|| ', ' || COALESCE(S.POSTNR, '') || ' ' || COALESCE(P.BESKRIVELSE, '') FROM 1 FOR 75)");

// The select text starts right after the word SELECT and carries its own FROM and ORDER BY. Its
// values must match the columns in number and order.
QStringList filled(const QString& table, const QString& columns, const QString& select)
{
    // The DELETE comes first because the statements run in list order; rows left from an earlier
    // collection would otherwise stand beside the new ones. The three texts go into one arg call,
    // so a percent sign inside one is not taken for a place to fill.
    return {QStringLiteral("DELETE FROM ") + table,
            QStringLiteral("INSERT INTO %1 (%2) SELECT %3").arg(table, columns, select)};
}

// One INSERT ... SELECT per report writing the same rows and columns in the same order as the
// collection: the same result by set-based SQL (without its rules for empty and long texts).
QStringList plainStatements(const QString& key)
{
    // DELING is the first character of the unit, so '1DEL' gives '1'. The left joins of kMembers
    // keep a member without a current service record, with nulls in the service columns.
    if (key == QLatin1String("ALARMERINGSPLAN"))
        return filled("UDSK_ALARMERINGSPLAN",
                      "PERSONID, FOEDSELSDATO, TELEFON, MOBILTLF, PNUMMER, SNUMMER, NAVN, DELING, "
                      "ENHEDSTEKST, " +
                          kService,
                      "S.PERSONID, S.FOEDSELSDATO, S.TELEFON, S.MOBILTLF, S.PNUMMER, S.SNUMMER, " +
                          kNameLine + ", SUBSTRING(A.ENKADRERING FROM 1 FOR 1), " + kUnitText +
                          ", " + kServiceValues + kMembers + kMemberOrder);
    if (key == QLatin1String("TELEFONLISTE"))
        return filled("UDSK_TELEFONLISTE",
                      "PERSONID, FORNAVNE, EFTERNAVN, COADR, ADRESSE, ADRESSE1, POSTNR, TELEFON, "
                      "MOBILTLF, EMAIL, BYNAVN, ENHEDSTEKST, " +
                          kService,
                      "S.PERSONID, S.FORNAVNE, S.EFTERNAVN, S.COADR, S.ADRESSE, S.ADRESSE1, "
                      "S.POSTNR, S.TELEFON, S.MOBILTLF, S.EMAIL, P.BESKRIVELSE, " +
                          kUnitText + ", " + kServiceValues + kMembers + kMemberOrder);
    // The plain JOIN gives one row per course and leaves out members with none. UDDANNELSEID
    // settles the order of courses that start on the same date.
    if (key == QLatin1String("UDDANNELSESOVERSIGT"))
        return filled("UDSK_UDDANNELSESOVERSIGT",
                      kAddress +
                          ", KOREUDDANNELSE, SPECIALUDDANNELSE, UDDANNELSEFRA, "
                          "UDDANNELSETIL, UDDANNELSE, MYNDIGHEDENHED, BEFOJELSE, UDLOB, "
                          "STATUS, SEBEMARKNING, BYNAVN, " +
                          kService,
                      kAddressValues +
                          ", S.KOREUDDANNELSE, S.SPECIALUDDANNELSE, "
                          "D.UDDANNELSEFRA, D.UDDANNELSETIL, D.UDDANNELSE, "
                          "D.MYNDIGHEDENHED, D.BEFOJELSE, D.UDLOB, D.STATUS, "
                          "D.SEBEMARKNING, P.BESKRIVELSE, " +
                          kServiceValues + kMembers +
                          " JOIN UDDANNELSE D ON D.PERSONID = S.PERSONID" + kMemberOrder +
                          ", D.UDDANNELSEFRA, D.UDDANNELSEID");
    // An item lent out stays in the list even if its number has no row in UDRUSTNING, since that
    // join is a left one; its BESKRIVELSE is then null.
    if (key == QLatin1String("UDRUSTNING"))
        return filled("UDSK_UDRUSTNING",
                      kAddress +
                          ", UDRUSTNINGSNR, UDLEVERETDEN, UDLEVERETAF, BYNAVN, "
                          "BESKRIVELSE, " +
                          kService,
                      kAddressValues +
                          ", D.UDRUSTNINGSNR, D.UDLEVERETDEN, D.UDLEVERETAF, "
                          "P.BESKRIVELSE, U.BESKRIVELSE, " +
                          kServiceValues + kMembers +
                          " JOIN UDLEVUDRUST D ON D.PERSONID = S.PERSONID LEFT JOIN UDRUSTNING U "
                          "ON U.UDRUSTNINGSNR = D.UDRUSTNINGSNR" +
                          kMemberOrder + ", D.UDLEVERETDEN, D.UDLEVUDRUSTID");
    // The key holds a letter outside ASCII, so it is compared as a QStringLiteral; QLatin1String
    // would take each byte of the source text for a character. The subquery keeps only the checks
    // of a member's latest date, and two checks on that same date give two rows, ordered by VOKID.
    if (key == QStringLiteral("VÅBENOPBEVARINGSKONTROL"))
        return filled("UDSK_VABENOPBKONTROL",
                      kAddress +
                          ", VABENTYPE1, VABENNR1, VABEN1KAMMER, VABENOPBDATO, ANSVARLIG, "
                          "BYNAVN, " +
                          kService,
                      kAddressValues +
                          ", S.VABENTYPE1, S.VABENNR1, S.VABEN1KAMMER, D.DATO, "
                          "D.ANSVARLIG, P.BESKRIVELSE, " +
                          kServiceValues + kMembers +
                          " JOIN VABENOPBKONTROL D ON D.PERSONID = S.PERSONID AND D.DATO = "
                          "(SELECT MAX(W.DATO) FROM VABENOPBKONTROL W WHERE W.PERSONID = "
                          "S.PERSONID)" +
                          kMemberOrder + ", D.VOKID");
    // NR puts the first weapon before the second: a member with both gives two rows, NR 1 and then
    // 2. A null VABENNR2 fails the comparison with '' just as an empty one does, so neither gives
    // a second row. The second row has null for the chamber and BAMM columns.
    if (key == QStringLiteral("VÅBENLISTE")) {
        const QString columns = "PERSONID, FOEDSELSDATO, FORNAVNE, EFTERNAVN, TELEFON, PNUMMER, "
                                "ENHEDSTEKST, VABENTYPE, VABENNR, VABEN1KAMMER, BAMM, " +
                                kService;
        const QString common = "S.PERSONID, S.FOEDSELSDATO, S.FORNAVNE, S.EFTERNAVN, S.TELEFON, "
                               "S.PNUMMER, " +
                               kUnitText + ", ";
        // The first weapon of every member and the second of those who have one.
        return filled("UDSK_VABENLISTE", columns,
                      common + "W.VABENTYPE, W.VABENNR, W.VABEN1KAMMER, W.BAMM, " + kServiceValues +
                          kMembers +
                          " JOIN (SELECT PERSONID, 1 AS NR, VABENTYPE1 AS VABENTYPE, VABENNR1 AS "
                          "VABENNR, VABEN1KAMMER, KUPUDLEVERET1 AS BAMM FROM STAMKORT UNION ALL "
                          "SELECT PERSONID, 2, VABENTYPE2, VABENNR2, NULL, NULL FROM STAMKORT "
                          "WHERE VABENNR2 <> '') W ON W.PERSONID = S.PERSONID" +
                          kMemberOrder + ", W.NR");
    }
    // Every key not matched above ends here, so a new report with a work table needs its own
    // branch; without one it would be measured against the unit refresh.
    return {plainUnitRefresh()};
}

// Runs the floor in the transaction it is given and does not commit, which leaves the caller to
// decide what becomes of the rows. Building the SQL texts and preparing the statements count in
// the time.
Timing plain(fb::Transaction& transaction, const QString& key)
{
    return measure([&] {
        for (const QString& sql : plainStatements(key))
            fb::Statement(transaction, sql).execute();
    });
}

// A collection as the print command runs it: the work table's rows undone after the print,
// the refreshed units saved.
Timing collected(fb::Transaction& transaction, const ReportDefinition& definition)
{
    // Declared outside the measured call and alive until the return, so that neither setting it up
    // nor undoing the rows is part of the time. It stays empty for a report without a work table.
    std::optional<PrintScratch> scratch;
    if (definition.hasWorkTable())
        scratch.emplace(transaction);
    const Timing timing =
        measure([&] { ReportCollection(transaction, [](int, int) {}).run(definition); });
    // Committed after the measuring, so the commit is not timed. It also keeps the changed units
    // from being held by an open transaction when the floor writes next in a transaction of its
    // own.
    if (!definition.hasWorkTable())
        transaction.commitRetaining();
    return timing;
}

// The procedure called once per member, as a loop over the members would.
Timing perMemberCalls(fb::Transaction& transaction)
{
    // Both statements are prepared once and only the second is executed again for each member, so
    // the figure shows the cost of the calls rather than of repeated preparing.
    return measure([&] {
        fb::Statement members(transaction, QStringLiteral("SELECT PERSONID FROM STAMKORT"));
        fb::Statement current(transaction, QStringLiteral("SELECT ENKADRERING, GRAD, FUNKTION FROM "
                                                          "HENTAKTUELTJENUDN(?)"));
        members.execute();
        while (members.next()) {
            current.execute({members.value(0)});
            // The row is fetched because a selectable procedure hands out its rows on fetching;
            // executing alone could leave its work out of the time.
            current.next();
        }
    });
}

} // namespace

// Measures each collection and its floor in pairs, reports the medians of both, and checks the
// median of the ratios taken pair by pair. That ratio need not equal the quotient of the two
// reported medians.
void benchCollections(test::TestDataModule& data)
{
    for (const ReportDefinition& definition : ReportDefinition::all()) {
        if (definition.key == QLatin1String("ENKADRERINGSPLAN"))
            continue; // the alarm plan's collection
        QList<Timing> ours;
        QList<Timing> floors;
        QList<double> ratios;
        for (int run = 0; run < kCollectionRuns; ++run) {
            ours.append(collected(data.transaction(), definition));
            // The floor's writes are undone apart, so that the program's memory does not hold
            // them.
            fb::Transaction apart(data.module().IBDatabase1());
            floors.append(plain(apart, definition.key));
            // Processor time is compared, not wall time, so that waiting does not sway the ratio.
            // Pairing each run with the floor just after it lets a slow spell of the machine touch
            // both sides.
            ratios.append(ours.last().processor / floors.last().processor);
        }
        // A report without a work table has no rows of its own to collect; what its run leaves to
        // measure is the refresh of the units.
        const QString what = definition.hasWorkTable()
                                 ? QStringLiteral("collection ") + definition.key
                                 : QStringLiteral("unit refresh (record card report)");
        report(what, median(ours), median(floors));
        const QString goal = definition.hasWorkTable()
                                 ? definition.key + QStringLiteral(" collected")
                                 : QStringLiteral("unit refresh");
        // The middle element is the median only in a sorted list. Ratios of 1.1, 1.6 and 1.2
        // become 1.1, 1.2 and 1.6, and index 3 / 2 = 1 gives 1.2 to hold against the goal of 1.3.
        // An even number of runs would give the upper of the two middle ones.
        std::sort(ratios.begin(), ratios.end());
        BenchGoals::check(goal + QStringLiteral(", ratio to floor"), ratios.at(kCollectionRuns / 2),
                          1.3, QString());
    }
    // Run once, without a floor or a goal: a figure to read beside the collections above.
    report(QStringLiteral("(procedure called per member, reading only)"),
           perMemberCalls(data.transaction()));
}

} // namespace mandrol::bench
