/*
 * Turns the postfix tokens of a formula into text with a stack of partial texts. Each operand
 * token adds a text, and each operator or function token replaces its operands with one joined
 * text, so a sound formula leaves exactly one. Unknown tokens, missing operands and truncated data
 * all end in "=?" for that formula alone. The character budget is shared with the caller and runs
 * on from formula to formula; when it is used up, the whole import fails.
 */
#include "import/xls/FormulaText.h"

#include "import/WorkbookError.h"
#include "import/xls/FormulaFunctions.h"

namespace mandrol::xls
{

namespace
{

// A token this renderer does not show, or a token stream that does not add up.
struct Unrenderable {
};
// Kept apart from Unrenderable because it must stop the import, while the other costs just one
// formula its text.
struct OutOfBudget {
};

// An unlisted code gives up the formula instead of showing a made-up error name.
QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        throw Unrenderable();
    }
}

// Letters form a base 26 number without a zero, hence the 1 taken off before each division. Column
// 27 starts with rest 28: 27 % 26 gives B, then rest 1 gives A, so the result is "AB".
QString columnLetters(int column)
{
    QString letters;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters;
}

// Excel 97 shows no formula longer than this; longer texts are not built, so that a hostile
// token stream cannot make the reader copy ever longer strings.
constexpr qsizetype kMaxFormulaLength = 1024;

// Indexed by token number less 0x03, so the order is fixed: 0x03 is "+" and 0x11 is ":". The space
// is the intersection operator.
constexpr const char* kBinaryOperators[] = {
    "+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>", " ", ",", ":"};

} // namespace

// The stack is cleared first because a formula that failed earlier may have left operands on it.
QString FormulaText::render(QByteArrayView tokens, int row, int column)
{
    m_stack.clear();
    m_row = row;
    m_column = column;
    try {
        ByteReader reader(tokens);
        while (!reader.atEnd())
            token(reader);
        if (m_stack.size() != 1)
            throw Unrenderable();
        return QLatin1Char('=') + m_stack.first();
    } catch (const Unrenderable&) {
    } catch (const WorkbookError&) {
    } catch (const OutOfBudget&) {
        // An exception thrown inside a handler is not caught by the handlers beside it, so this
        // WorkbookError reaches the caller, while one thrown by the reader ends in "=?".
        throw WorkbookError(QStringLiteral("Regnearkets formler er større, end programmet kan "
                                           "læse."));
    }
    return QStringLiteral("=?");
}

void FormulaText::token(ByteReader& reader)
{
    const quint8 raw = reader.u8();
    // Reference, value and array classes of one token share its low five bits.
    const quint8 ptg = raw >= 0x20 ? ((raw & 0x1F) | 0x20) : raw;
    if (ptg >= 0x03 && ptg <= 0x11) {
        binary(kBinaryOperators[ptg - 0x03]);
        return;
    }
    switch (ptg) {
    case 0x12:
        return unary(QStringLiteral("+"), {});
    case 0x13:
        return unary(QStringLiteral("-"), {});
    case 0x14:
        return unary({}, QStringLiteral("%"));
    case 0x15:
        return unary(QStringLiteral("("), QStringLiteral(")"));
    case 0x16:
        // An omitted argument still takes a place on the stack, so that the count of the call fits
        // and a text such as "IF(A1,,2)" comes out.
        m_stack.append(QString());
        return;
    case 0x17: {
        QString text = m_text.string(reader, 1);
        // A quote inside a string literal is written twice, otherwise it would end the literal in
        // the text shown.
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        push(QLatin1Char('"') + text + QLatin1Char('"'));
        return;
    }
    case 0x19: {
        const quint8 flags = reader.u8();
        const quint16 data = reader.u16();
        // The table holds one two-byte entry more than the stated number: for data 2, 6 bytes are
        // skipped. Without the skip its bytes would be read as tokens.
        if (flags & 0x04)
            reader.skip(2 * (qsizetype(data) + 1)); // the jump table of CHOOSE
        if (flags & 0x10)
            unary(QStringLiteral("SUM("), QStringLiteral(")"));
        return;
    }
    case 0x1C:
        m_stack.append(errorText(reader.u8()));
        return;
    case 0x1D:
        m_stack.append(reader.u8() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
        return;
    case 0x1E:
        m_stack.append(QString::number(reader.u16()));
        return;
    case 0x1F:
        // Fifteen significant digits hide the binary rounding, so 0.1 appears as "0.1".
        m_stack.append(QString::number(reader.f64(), 'g', 15));
        return;
    case 0x21: {
        const int index = reader.u16();
        return function(index, formulaFunction(index).arguments);
    }
    case 0x22: {
        // The count comes before the function number, and the top bit of each is a flag that must
        // be masked off.
        const int count = reader.u8() & 0x7F;
        return function(reader.u16() & 0x7FFF, count);
    }
    case 0x24:
        push(reference(reader));
        return;
    case 0x25:
        push(area(reader));
        return;
    case 0x2C:
        push(relativeReference(reader));
        return;
    case 0x2D:
        push(relativeArea(reader));
        return;
    case 0x26: // the wrappers of a sub-expression that follows as ordinary tokens
    case 0x27:
    case 0x28:
        reader.skip(6);
        return;
    case 0x29:
        reader.skip(2);
        return;
    case 0x2A:
        // A deleted reference keeps the size of a real one: 2 + 2 bytes in BIFF8, otherwise 2 + 1.
        // The area below takes twice as much.
        reader.skip(m_text.isBiff8() ? 4 : 3);
        m_stack.append(QStringLiteral("#REF!"));
        return;
    case 0x2B:
        reader.skip(m_text.isBiff8() ? 8 : 6);
        m_stack.append(QStringLiteral("#REF!"));
        return;
    default:
        throw Unrenderable();
    }
}

void FormulaText::push(const QString& text)
{
    if (text.size() > kMaxFormulaLength)
        throw Unrenderable();
    // The charge covers each intermediate text, since every joining step copies its operands anew.
    m_budget -= text.size();
    if (m_budget < 0)
        throw OutOfBudget();
    m_stack.append(text);
}

QString FormulaText::pop()
{
    if (m_stack.isEmpty())
        throw Unrenderable();
    return m_stack.takeLast();
}

void FormulaText::binary(const char* op)
{
    // The right operand was stacked last and so comes off first; the other order would turn A1-B1
    // into B1-A1. Parentheses have their own token, so none are added here.
    const QString right = pop();
    const QString left = pop();
    push(left + QLatin1String(op) + right);
}

void FormulaText::unary(const QString& before, const QString& after)
{
    push(before + pop() + after);
}

void FormulaText::function(int index, int argumentCount)
{
    const FormulaFunction known = formulaFunction(index);
    if (known.name.isEmpty() || argumentCount < 0 || argumentCount > m_stack.size())
        throw Unrenderable();
    // The slice keeps the arguments in the order they were stacked, which is their order in the
    // call.
    const QStringList arguments = m_stack.mid(m_stack.size() - argumentCount);
    m_stack.resize(m_stack.size() - argumentCount);
    push(known.name + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QLatin1Char(')'));
}

// An absolute part gets a dollar sign: row 4 relative and column 2 absolute give "$C5".
QString FormulaText::cell(int row, int column, bool rowRelative, bool columnRelative) const
{
    return (columnRelative ? QString() : QStringLiteral("$")) + columnLetters(column) +
           (rowRelative ? QString() : QStringLiteral("$")) + QString::number(row + 1);
}

QString FormulaText::reference(ByteReader& reader)
{
    const quint16 row = reader.u16();
    if (m_text.isBiff8()) {
        const quint16 column = reader.u16();
        // BIFF8 keeps both flags in the column field, so 0xC001 is column B with row and column
        // relative. The older layout keeps them in the row field.
        return cell(row, column & 0x3FFF, column & 0x8000, column & 0x4000);
    }
    return cell(row & 0x3FFF, reader.u8(), row & 0x8000, row & 0x4000);
}

QString FormulaText::area(ByteReader& reader)
{
    const quint16 firstRow = reader.u16();
    const quint16 lastRow = reader.u16();
    if (m_text.isBiff8()) {
        const quint16 firstColumn = reader.u16();
        const quint16 lastColumn = reader.u16();
        return cell(firstRow, firstColumn & 0x3FFF, firstColumn & 0x8000, firstColumn & 0x4000) +
               QLatin1Char(':') +
               cell(lastRow, lastColumn & 0x3FFF, lastColumn & 0x8000, lastColumn & 0x4000);
    }
    const quint8 firstColumn = reader.u8();
    const quint8 lastColumn = reader.u8();
    return cell(firstRow & 0x3FFF, firstColumn, firstRow & 0x8000, firstRow & 0x4000) +
           QLatin1Char(':') +
           cell(lastRow & 0x3FFF, lastColumn, lastRow & 0x8000, lastRow & 0x4000);
}

QString FormulaText::relativeReference(ByteReader& reader)
{
    const quint16 row = reader.u16();
    return relativeCell(row, m_text.isBiff8() ? reader.u16() : reader.u8());
}

QString FormulaText::relativeArea(ByteReader& reader)
{
    const quint16 firstRow = reader.u16();
    const quint16 lastRow = reader.u16();
    // Each column is read in its own statement because the order of reads must follow the file.
    const quint16 firstColumn = m_text.isBiff8() ? reader.u16() : reader.u8();
    const quint16 lastColumn = m_text.isBiff8() ? reader.u16() : reader.u8();
    return relativeCell(firstRow, firstColumn) + QLatin1Char(':') +
           relativeCell(lastRow, lastColumn);
}

// A relative row or column is stored as an offset from the formula's own cell.
QString FormulaText::relativeCell(quint16 row, quint16 column)
{
    if (m_text.isBiff8()) {
        const bool rowRelative = column & 0x8000;
        const bool columnRelative = column & 0x4000;
        // The sum wraps at the sheet's edge: from row 0, the offset 0xFFFF is -1 and leads to row
        // 65535.
        const int r = rowRelative ? (m_row + qint16(row)) & 0xFFFF : row;
        const int c = columnRelative ? (m_column + qint8(column & 0xFF)) & 0xFF : column & 0x3FFF;
        return cell(r, c, rowRelative, columnRelative);
    }
    // Excel 95 keeps the flags in the row field beside a 14-bit row.
    const bool rowRelative = row & 0x8000;
    const bool columnRelative = row & 0x4000;
    // Extends the sign of a 14-bit number: 0x3FFF becomes 0x1FFF and then -1, while 0x0001 stays
    // 1.
    const int rowOffset = ((row & 0x3FFF) ^ 0x2000) - 0x2000;
    const int r = rowRelative ? (m_row + rowOffset) & 0x3FFF : row & 0x3FFF;
    const int c = columnRelative ? (m_column + qint8(column & 0xFF)) & 0xFF : column & 0xFF;
    return cell(r, c, rowRelative, columnRelative);
}

} // namespace mandrol::xls
