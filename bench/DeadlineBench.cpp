// Times the deadline list (what the window and the login line wait for) beside one plain SQL
// statement that selects the same lines with the date arithmetic done by the database.
#include "BenchGoals.h"
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "frister/DeadlineModel.h"
#include "frister/DeadlineQuery.h"

namespace mandrol::bench
{

namespace
{

const QString kMember = QStringLiteral("S.PERSONID, S.FORNAVNE, S.EFTERNAVN, S.PNUMMER, S.ENHED");

// For 10 years this lists members whose ANCDATO plus 10 years falls before the parameter and whose
// TEGN10AR is not JA, a null counting as not. Each badge takes one parameter.
QString badge(int years)
{
    return QStringLiteral("SELECT %1, '%2-års tegn', DATEADD(%2 YEAR TO S.ANCDATO) FROM STAMKORT S "
                          "WHERE DATEADD(%2 YEAR TO S.ANCDATO) < ? AND COALESCE(UPPER(TRIM("
                          "S.TEGN%2AR)), '') <> 'JA'")
        .arg(kMember)
        .arg(years);
}

// Every kind in one statement: the classifications, the expiries read by the database's own
// pattern (month by text comparison), the weapon holders' checks and the five badges.
QString floorSql(const DeadlineCriteria& criteria)
{
    const QString validExpiry = QStringLiteral(
        "U.UDLOB SIMILAR TO '(0[1-9]|1[0-2]).[0-9]{4}'"); // a point is no wildcard here
    // Each branch must yield the same seven columns, five from kMember, then a text and a date, or
    // the union fails; the expiry branch casts a null to DATE for that. An expiry outside the
    // pattern is listed whatever its date, and 03.2026 is turned into 202603 so that text order is
    // month order.
    QStringList parts{
        QStringLiteral("SELECT %1, S.KLASSIFIKATIONSTYPE, S.KLASSIFIKATIONSDATO FROM STAMKORT S "
                       "WHERE S.KLASSIFIKATIONSDATO < ?")
            .arg(kMember),
        QStringLiteral("SELECT %1, U.UDDANNELSE, CAST(NULL AS DATE) FROM UDDANNELSE U JOIN "
                       "STAMKORT S ON S.PERSONID = U.PERSONID WHERE TRIM(U.UDLOB) <> '.' AND "
                       "(NOT %2 OR SUBSTRING(U.UDLOB FROM 4 FOR 4) || SUBSTRING(U.UDLOB FROM 1 "
                       "FOR 2) <= ?)")
            .arg(kMember, validExpiry),
        QStringLiteral("SELECT %1, 'Våbenopbevaringskontrol', DATEADD(%2 MONTH TO (SELECT "
                       "MAX(K.DATO) FROM VABENOPBKONTROL K WHERE K.PERSONID = S.PERSONID)) FROM "
                       "STAMKORT S WHERE (S.VABENTYPE1 <> '' OR S.VABENTYPE2 <> '') AND NOT "
                       "EXISTS (SELECT 1 FROM VABENOPBKONTROL C WHERE C.PERSONID = S.PERSONID AND "
                       "C.DATO >= ?)")
            .arg(kMember)
            .arg(criteria.intervalMonths)};
    for (const int years : {10, 20, 25, 40, 50})
        parts.append(badge(years));
    // Column 7 is the date; a column added to kMember would shift this number.
    return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 7");
}

// Values for the question marks in the order floorSql writes them. With 31 March 2026 as the last
// day, the limit is 1 April at midnight, which under a strict less-than takes in all of 31 March,
// and the expiry text is 202603.
QVariantList floorParams(const DeadlineCriteria& criteria)
{
    const QVariant limit = criteria.lastDay().addDays(1).startOfDay();
    QVariantList params{limit, criteria.lastDay().toString(QStringLiteral("yyyyMM")),
                        criteria.lastDay().addMonths(-criteria.intervalMonths).startOfDay()};
    // One limit per badge, so this count must follow the list of years in floorSql.
    for (int badges = 0; badges < 5; ++badges)
        params.append(limit);
    return params;
}

int floorLines(fb::Transaction& transaction, const DeadlineCriteria& criteria)
{
    fb::Statement statement(transaction, floorSql(criteria));
    statement.execute(floorParams(criteria));
    int lines = 0;
    while (statement.next()) {
        // Every value is read so that the floor also pays for fetching the columns, not just for
        // stepping through the rows.
        for (int column = 0; column < statement.columnCount(); ++column)
            statement.value(column);
        ++lines;
    }
    return lines;
}

} // namespace

void benchDeadlines(test::TestDataModule& data)
{
    fb::Transaction& transaction = data.transaction();
    DeadlineCriteria criteria;
    criteria.today = DeadlineQuery::databaseToday(transaction);
    qsizetype ours = 0;
    int floor = 0;
    QList<Timing> program;
    QList<Timing> plain;
    // The two sides alternate, so a lasting change in the machine's load falls on both. Building
    // and destroying the model is timed too; the line counts kept are those of the last run.
    for (int run = 0; run < 5; ++run) {
        program.append(measure([&] {
            DeadlineModel model;
            model.setLines(DeadlineQuery(transaction, criteria).read());
            ours = model.rowCount();
        }));
        plain.append(measure([&] { floor = floorLines(transaction, criteria); }));
    }
    report(QStringLiteral("deadline list, %1 lines (floor %2)").arg(ours).arg(floor), program,
           plain);
    BenchGoals::check(QStringLiteral("deadline list, ratio to its floor"),
                      median(program).processor / median(plain).processor, 1.5, QString());
}

} // namespace mandrol::bench
