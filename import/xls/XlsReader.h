#pragma once

#include "import/CellTable.h"
#include "import/xls/BiffText.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <optional>

namespace mandrol::xls
{

class BiffRecords;
struct BiffRecord;

// The first worksheet of an Excel 95 (BIFF5) or Excel 97-2003 (BIFF8) workbook as a cell
// table. A formula cell gives its own text, its stored result is skipped.
class XlsReader
{
public:
    // Throws WorkbookError for a file that is not such a workbook or is damaged.
    static CellTable read(const QByteArray& fileBytes);

private:
    explicit XlsReader(QByteArray stream) : m_stream(std::move(stream)) {}

    BiffText::Version readBof(BiffRecords& records, quint16 expectedType);
    qsizetype readGlobals(BiffText& text);
    void readSheet(qsizetype offset);
    static bool isCell(quint16 id);
    void readCell(const BiffRecord& record);
    void readMulRk(ByteReader& reader, int row, int column);
    QString sharedString(quint32 index) const;
    void readSharedFormula(const BiffRecord& record);
    void renderSharedFormulas();

    // A cell whose formula is shared with others: its tokens live in a SHRFMLA record under
    // the first cell of the shared range, which may come after the cell itself.
    struct SharedUse {
        int row;
        int column;
        quint64 firstCell;
    };

    QByteArray m_stream;
    std::optional<BiffText> m_text;
    QStringList m_sharedStrings;
    CellTable m_cells;
    QList<SharedUse> m_sharedUses;
    QHash<quint64, QByteArray> m_sharedFormulas;
    qint64 m_formulaBudget = 100'000'000; // characters, far beyond any member list
};

} // namespace mandrol::xls
