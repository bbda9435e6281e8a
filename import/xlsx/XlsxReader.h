#pragma once

#include "import/CellTable.h"

#include <QByteArray>
#include <QStringList>

class QXmlStreamReader;

namespace mandrol::xlsx
{

class XlsxPackage;

// The first worksheet of an .xlsx workbook as a cell table, by the same rules as an .xls
// workbook: a formula cell gives "=" and its own text, not its stored result.
class XlsxReader
{
public:
    // Throws WorkbookError for a file that is not such a workbook or is damaged.
    static CellTable read(const QByteArray& fileBytes);

private:
    explicit XlsxReader(const XlsxPackage& package) : m_package(package) {}

    QString workbookPath() const;
    QString firstSheetPath(const QString& workbook) const;
    void readSharedStrings(const QString& path);
    void readSheet(const QString& path);
    void readRow(QXmlStreamReader& xml, int row);
    void readCell(QXmlStreamReader& xml, int row, int column);
    QString cellValue(const QString& type, const QString& value) const;

    const XlsxPackage& m_package;
    QStringList m_sharedStrings;
    CellTable m_cells;
};

} // namespace mandrol::xlsx
