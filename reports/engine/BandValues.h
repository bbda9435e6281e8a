#pragma once

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportTemplate.h"

#include <QHash>
#include <QVariant>

namespace mandrol
{

// Where a band is printed: the main data source's row and, for a detail source's band, the
// detail source and its row.
struct BandRow {
    int mainRow = -1;
    const Pipeline* sub = nullptr;
    int subRow = -1;
};

// What a template's fields read from the report's data sources, for the printed pages and for
// the text file alike. Throws ReportError, naming the template and its line, for a data source
// or column the data does not have.
class BandValues
{
public:
    BandValues(const ReportTemplate& layout, const ReportData& data, QString templateName);

    QVariant fieldValue(const ReportElement& e, const ReportBand& band, const BandRow& row) const;
    const Pipeline& pipeline(const QString& name, int line) const;

    // A detail source of the template: its data source and its bands, in template order.
    struct DetailSource {
        const Pipeline* source;
        QList<const ReportBand*> bands;
    };
    // The detail sources, in the order of their first band.
    QList<DetailSource> detailSources() const;
    // The rows of a detail source that belong under the main source's row.
    QList<int> detailRows(const Pipeline& source, int mainRow) const;

    // A value as a field element prints it: dates by the format (default dd-MM-yyyy).
    static QString formatValue(const QVariant& value, const QString& format);

private:
    [[noreturn]] void fail(int line, const QString& reason) const;

    const ReportTemplate& m_template;
    const ReportData& m_data;
    QString m_templateName;
    mutable QHash<const ReportElement*, int> m_columnOf;
};

} // namespace mandrol
