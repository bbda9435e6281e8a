#pragma once

#include "import/xls/BiffText.h"

#include <QStringList>

namespace mandrol::xls
{

// The text of a formula from its parsed tokens, as the spreadsheet shows it ("=A1+B1",
// "=SUM(A1:A3)", "=\"Hr. \"&B2"): numbers, strings, booleans, error values, cell and area
// references (also those of a formula shared by several cells, relative to the cell shown),
// operators, parentheses and function calls by name. A formula with any other token (names,
// other sheets, array constants) gives "=?".
class FormulaText
{
public:
    // `budget`: the characters all formulas of a sheet may still produce; a hostile file
    // cannot make the reader copy text for ever. Throws WorkbookError when it runs out.
    FormulaText(BiffText& text, qint64& budget) : m_text(text), m_budget(budget) {}

    // `row` and `column` (from 0) are the formula's own cell.
    QString render(QByteArrayView tokens, int row, int column);

private:
    void token(ByteReader& reader);
    void binary(const char* op);
    void unary(const QString& before, const QString& after);
    void function(int index, int argumentCount);
    QString reference(ByteReader& reader);
    QString area(ByteReader& reader);
    QString relativeReference(ByteReader& reader);
    QString relativeArea(ByteReader& reader);
    QString relativeCell(quint16 row, quint16 column);
    QString cell(int row, int column, bool rowRelative, bool columnRelative) const;
    void push(const QString& text);
    QString pop();

    BiffText& m_text;
    qint64& m_budget;
    QStringList m_stack;
    int m_row = 0;
    int m_column = 0;
};

} // namespace mandrol::xls
