#pragma once

#include "import/xls/BiffText.h"

#include <QStringList>

namespace mandrol::xls
{

// The text of a formula from its parsed tokens, as the spreadsheet shows it ("=A1+B1",
// "=SUM(A1:A3)", "=\"Hr. \"&B2"): numbers, strings, booleans, error values, cell and area
// references, operators, parentheses and function calls by name. A formula with any other
// token (names, other sheets, array constants) gives "=?".
class FormulaText
{
public:
    FormulaText(BiffText& text) : m_text(text) {}

    QString render(QByteArrayView tokens);

private:
    void token(ByteReader& reader);
    void binary(const char* op);
    void unary(const QString& before, const QString& after);
    void function(int index, int argumentCount);
    QString reference(ByteReader& reader);
    QString area(ByteReader& reader);
    QString cell(int row, int column, bool rowRelative, bool columnRelative) const;
    void push(const QString& text);
    QString pop();

    BiffText& m_text;
    QStringList m_stack;
};

} // namespace mandrol::xls
