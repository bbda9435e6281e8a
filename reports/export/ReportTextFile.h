#pragma once

#include "reports/engine/BandValues.h"

#include <QStringList>

namespace mandrol
{

// A report as a text file another program can read: one heading line per kind of line, then a
// line per row of the detail band and of each detail source's band, the fields tab-separated
// from left to right after those that say whose row it is. Throws ReportError for a data
// source or column the data does not have, and with the file's own error text.
class ReportTextFile
{
public:
    ReportTextFile(const ReportTemplate& layout, const ReportData& data, QString templateName);

    QStringList lines() const;
    void write(const QString& path) const;

private:
    // A cell: the column's name (for the heading line) and the row's value.
    struct Cell {
        QString name;
        QString value;
    };

    QList<const ReportBand*> lineKinds() const;
    void appendHeadingLines(QStringList& lines) const;
    void appendSubLines(QStringList& lines, int mainRow) const;
    QString line(const ReportBand& band, const BandRow* row) const;
    QList<Cell> cells(const ReportBand* band, const BandRow* row) const;
    QList<Cell> identityCells(const ReportBand& band, const BandRow* row) const;
    QList<const ReportElement*> fields(const ReportBand& band) const;

    const ReportTemplate& m_template;
    BandValues m_values;
    bool m_severalLineKinds = false; // lines then begin with their data source's name
};

} // namespace mandrol
