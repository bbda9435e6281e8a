// Times each report's collection beside the plain SQL that writes the same number of rows
// straight from the tables (without the texts), and beside a call of the current-service-record
// procedure per member.
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"

namespace mandrol::bench
{

namespace
{

const QString kCurrent = QStringLiteral(" LEFT JOIN HENTAKTUELTJENUDN(S.PERSONID) A ON 1 = 1");

// One INSERT ... SELECT per report, writing as many rows as the collection does.
QStringList plainStatements(const QString& key)
{
    const auto insert = [](const QString& table, const QString& from) {
        return QStringList{QStringLiteral("DELETE FROM ") + table,
                           QStringLiteral("INSERT INTO ") + table +
                               QStringLiteral(" (PERSONID, ENHED, GRAD) SELECT S.PERSONID, "
                                              "A.ENKADRERING, A.GRAD ") +
                               from};
    };
    const QString members = QStringLiteral("FROM STAMKORT S") + kCurrent;
    if (key == QLatin1String("ALARMERINGSPLAN"))
        return insert(QStringLiteral("UDSK_ALARMERINGSPLAN"), members);
    if (key == QLatin1String("TELEFONLISTE"))
        return insert(QStringLiteral("UDSK_TELEFONLISTE"), members);
    if (key == QLatin1String("UDDANNELSESOVERSIGT"))
        return insert(QStringLiteral("UDSK_UDDANNELSESOVERSIGT"),
                      "FROM STAMKORT S JOIN UDDANNELSE D ON D.PERSONID = S.PERSONID" + kCurrent);
    if (key == QLatin1String("UDRUSTNING"))
        return insert(QStringLiteral("UDSK_UDRUSTNING"),
                      "FROM STAMKORT S JOIN UDLEVUDRUST D ON D.PERSONID = S.PERSONID" + kCurrent);
    if (key == QStringLiteral("VÅBENOPBEVARINGSKONTROL"))
        return insert(QStringLiteral("UDSK_VABENOPBKONTROL"),
                      "FROM STAMKORT S JOIN VABENOPBKONTROL D ON D.PERSONID = S.PERSONID AND "
                      "D.DATO = (SELECT MAX(W.DATO) FROM VABENOPBKONTROL W WHERE W.PERSONID = "
                      "S.PERSONID)" +
                          kCurrent);
    if (key == QStringLiteral("VÅBENLISTE"))
        return insert(QStringLiteral("UDSK_VABENLISTE"), members) +
               insert(QStringLiteral("UDSK_VABENLISTE"), members + " WHERE S.VABENNR2 <> ''")
                   .mid(1);
    return {QStringLiteral("UPDATE STAMKORT S SET S.ENHED = (SELECT FIRST 1 A.ENKADRERING "
                           "FROM HENTAKTUELTJENUDN(S.PERSONID) A)")};
}

Timing plain(fb::Transaction& transaction, const QString& key)
{
    return measure([&] {
        for (const QString& sql : plainStatements(key))
            fb::Statement(transaction, sql).execute();
    });
}

// The procedure called once per member, as a loop over the members would.
Timing perMemberCalls(fb::Transaction& transaction)
{
    return measure([&] {
        fb::Statement members(transaction, QStringLiteral("SELECT PERSONID FROM STAMKORT"));
        fb::Statement current(transaction, QStringLiteral("SELECT ENKADRERING, GRAD, FUNKTION FROM "
                                                          "HENTAKTUELTJENUDN(?)"));
        members.execute();
        while (members.next()) {
            current.execute({members.value(0)});
            current.next();
        }
    });
}

} // namespace

void benchCollections(test::TestDataModule& data)
{
    for (const ReportDefinition& definition : ReportDefinition::all()) {
        if (definition.key == QLatin1String("ENKADRERINGSPLAN"))
            continue; // the alarm plan's collection
        const Timing ours =
            measure([&] { ReportCollection(data.transaction(), [](int, int) {}).run(definition); });
        const QString what = definition.hasWorkTable()
                                 ? QStringLiteral("collection ") + definition.key
                                 : QStringLiteral("unit refresh (record card report)");
        report(what, ours, plain(data.transaction(), definition.key));
    }
    report(QStringLiteral("(procedure called per member, reading only)"),
           perMemberCalls(data.transaction()));
}

} // namespace mandrol::bench
