/*
 * Reads the data of a report into named pipelines held in memory. workTableReport() wraps a ready
 * print query; recordCardReport() takes the chosen members, adds the columns they lack and
 * attaches detail tables linked by PERSONID. Both add the same common sources. All queries of one
 * report run in the caller's transaction, and the pipeline names set here are the ones its
 * templates have to use.
 */
#include "reports/engine/ReportSources.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "ui/Formats.h"

namespace mandrol
{

namespace
{

const QString kMembers = QStringLiteral("DBPSTAMKORT");
const QString kPersonId = QStringLiteral("PERSONID");

} // namespace

Pipeline ReportSources::fromQuery(fb::Transaction& transaction, const QString& name,
                                  const QString& sql, const QVariantList& params)
{
    return readRows(transaction, name, sql, params, {});
}

// Values are copied out while the statement is open, and keep is asked before the copy, so a
// rejected row takes up no memory. An empty keep accepts every row. A query without rows still
// gives a pipeline with its columns.
Pipeline ReportSources::readRows(fb::Transaction& transaction, const QString& name,
                                 const QString& sql, const QVariantList& params,
                                 const std::function<bool(const fb::Statement&)>& keep)
{
    fb::Statement statement(transaction, sql);
    statement.execute(params);
    QStringList columns;
    for (int c = 0; c < statement.columnCount(); ++c)
        columns.append(statement.column(c).name);
    QList<QVariantList> rows;
    while (statement.next()) {
        if (keep && !keep(statement))
            continue;
        QVariantList row;
        row.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            row.append(statement.value(c));
        rows.append(row);
    }
    return Pipeline(name, columns, rows);
}

Pipeline ReportSources::fromDataset(const Dataset& dataset, const QString& name)
{
    QStringList columns;
    // A field's position in fields() doubles as its column index in valueAt() below.
    for (const Field& field : dataset.fields())
        columns.append(field.name);
    QList<QVariantList> rows;
    for (int r = 0; r < dataset.rowCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c)
            row.append(dataset.valueAt(r, c));
        rows.append(row);
    }
    return Pipeline(name, columns, rows);
}

ReportData ReportSources::workTableReport(fb::Transaction& transaction, Pipeline printQuery)
{
    ReportData data;
    printQuery.setName(QStringLiteral("DBPipelineUDSKRIFT"));
    data.add(std::move(printQuery));
    addCommonSources(data, transaction);
    return data;
}

// The order matters: completeMembers() adds its columns first, and the person ids are read before
// the members are moved into the data, after which the variable must not be read.
ReportData ReportSources::recordCardReport(fb::Transaction& transaction, Pipeline members)
{
    ReportData data;
    completeMembers(members, transaction);
    members.setName(kMembers);
    const QSet<int> printed = personIds(members);
    data.add(std::move(members));
    addCommonSources(data, transaction);
    // The left joins keep a record whose function code is empty or unknown in FUNKKODE. The two
    // descriptions need aliases because both columns are named BESKRIVELSE.
    addDetail(data, transaction, printed, QStringLiteral("DBPTJENUDN"),
              QStringLiteral("select T.*, F1.BESKRIVELSE as FUNKBESK, F2.BESKRIVELSE as FUNK2BESK "
                             "from TJENUDN T left join FUNKKODE F1 on F1.FUNKTION = T.FUNKTION "
                             "left join FUNKKODE F2 on F2.FUNKTION = T.FUNKTION2 "
                             "order by T.PERSONID, T.TJENUDNFRA"));
    addDetail(data, transaction, printed, QStringLiteral("DBPUDDANNELSE"),
              QStringLiteral("select * from UDDANNELSE order by PERSONID, UDDANNELSEFRA"));
    addDetail(data, transaction, printed, QStringLiteral("DBPDEKO"),
              QStringLiteral("select * from DEKO order by PERSONID, ARSTAL"));
    addDetail(data, transaction, printed, QStringLiteral("DBPDUELIG"),
              QStringLiteral("select * from DUELIG order by PERSONID, ARSTAL"));
    return data;
}

void ReportSources::addCommonSources(ReportData& data, fb::Transaction& transaction)
{
    data.add(fromQuery(transaction, QStringLiteral("DBPipelineSTAMOPL"),
                       QStringLiteral("select * from INDSTILLINGER")));
    data.add(fromQuery(transaction, QStringLiteral("DBPPOSTNR"),
                       QStringLiteral("select * from POSTNR order by POSTNR")));
}

QSet<int> ReportSources::personIds(const Pipeline& members)
{
    const int column = members.columnIndex(kPersonId);
    QSet<int> ids;
    ids.reserve(members.rowCount());
    for (int r = 0; r < members.rowCount(); ++r)
        ids.insert(members.value(r, column).toInt());
    return ids;
}

void ReportSources::addDetail(ReportData& data, fb::Transaction& transaction,
                              const QSet<int>& printed, const QString& name, const QString& sql)
{
    // Only the printed members' rows are kept: a few cards of a large company must not hold
    // every member's records in memory.
    int column = -1;
    // The select still reads the whole table; the filter drops rows as they arrive. The statement
    // exists only inside readRows(), so the PERSONID column is looked up on the first row and kept
    // for the rest.
    Pipeline detail = readRows(transaction, name, sql, {}, [&](const fb::Statement& row) {
        if (column < 0)
            column = row.columnIndex(kPersonId);
        return printed.contains(row.value(column).toInt());
    });
    // The link refers to the master by name, so this must be the name recordCardReport() gives the
    // members.
    detail.linkToMaster(kMembers, kPersonId, kPersonId);
    data.add(std::move(detail));
}

void ReportSources::completeMembers(Pipeline& members, fb::Transaction& transaction)
{
    // The member table of the criteria window may already carry the town and the dates.
    if (members.columnIndex(QStringLiteral("POSTNRBY")) < 0) {
        const Pipeline towns = fromQuery(transaction, QStringLiteral("towns"),
                                         QStringLiteral("select POSTNR, BESKRIVELSE from POSTNR"));
        // Keyed by the postcode as text; a member whose postcode is not in the table gets an empty
        // town.
        QHash<QString, QString> town;
        for (int r = 0; r < towns.rowCount(); ++r)
            town.insert(towns.value(r, 0).toString(), towns.value(r, 1).toString());
        // The lambda refers to the local town table, so it may only be called before this block
        // ends.
        members.addColumn(QStringLiteral("POSTNRBY"), [&](int row) {
            return QVariant(town.value(members.value(row, QStringLiteral("POSTNR")).toString()));
        });
    }
    // Gives the columns Tegn10DatoStr to Tegn50DatoStr; one the members already carry keeps its
    // values.
    for (int years : {10, 20, 25, 40, 50}) {
        const QString name = QStringLiteral("Tegn%1DatoStr").arg(years);
        if (members.columnIndex(name) >= 0)
            continue;
        members.addColumn(name, [&](int row) {
            return QVariant(anniversary(members.value(row, QStringLiteral("ANCDATO")), years));
        });
    }
}

// A missing or unreadable date gives an empty text, not an error. Seniority from 29 February 2004
// gives 28 February 2014 for 10 years, but 29 February 2024 for 20, because the years are added to
// the original date each time.
QString ReportSources::anniversary(const QVariant& seniorityDate, int years)
{
    // QDate::addYears moves 29 February to 28 February in other years.
    if (seniorityDate.isNull() || !seniorityDate.toDateTime().isValid())
        return QString();
    return Formats::date(seniorityDate.toDateTime().date().addYears(years).startOfDay());
}

} // namespace mandrol
