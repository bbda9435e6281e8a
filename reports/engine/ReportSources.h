#pragma once

#include "reports/engine/ReportData.h"

#include <QSet>
#include <functional>

namespace mandrol
{

class Dataset;
namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// The data sources offered to the templates, by the names the templates use:
// DBPipelineUDSKRIFT, DBPipelineSTAMOPL, DBPPOSTNR and for the record cards DBPSTAMKORT with
// its details DBPTJENUDN, DBPUDDANNELSE, DBPDEKO and DBPDUELIG.
class ReportSources
{
public:
    static Pipeline fromQuery(fb::Transaction& transaction, const QString& name, const QString& sql,
                              const QVariantList& params = {});
    static Pipeline fromDataset(const Dataset& dataset, const QString& name);

    // A work-table report over the rows of its print query.
    static ReportData workTableReport(fb::Transaction& transaction, Pipeline printQuery);
    // The record cards of the given members (the member table as restricted for the report).
    static ReportData recordCardReport(fb::Transaction& transaction, Pipeline members);

    // The anniversary date `years` after the seniority date; empty without one.
    static QString anniversary(const QVariant& seniorityDate, int years);

private:
    static void addCommonSources(ReportData& data, fb::Transaction& transaction);
    static void completeMembers(Pipeline& members, fb::Transaction& transaction);
    static Pipeline readRows(fb::Transaction& transaction, const QString& name, const QString& sql,
                             const QVariantList& params,
                             const std::function<bool(const fb::Statement&)>& keep);
    static QSet<int> personIds(const Pipeline& members);
    static void addDetail(ReportData& data, fb::Transaction& transaction, const QSet<int>& printed,
                          const QString& name, const QString& sql);
};

} // namespace mandrol
