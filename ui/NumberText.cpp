#include "ui/NumberText.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace mandrol
{

namespace
{

// Digits with an optional sign: a whole number, whatever its size.
bool isWholeNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    return pattern.match(text).hasMatch();
}

} // namespace

NumberText::NumberText(const QString& text, fb::ColumnType type) : m_text(text), m_type(type)
{
    bool ok = false;
    if (type == fb::ColumnType::Integer) {
        const int number = text.toInt(&ok);
        if (ok)
            m_value = number;
        return;
    }
    // Danish decimal comma; a point is taken as well.
    double number = QLocale(QLocale::Danish, QLocale::Denmark).toDouble(text, &ok);
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    if (ok)
        m_value = number;
}

QString NumberText::refusal() const
{
    if (m_type != fb::ColumnType::Integer)
        return QStringLiteral("'%1' er ikke et gyldigt tal.").arg(m_text);
    // Digits the column cannot hold are a number all the same: say what it can hold.
    if (isWholeNumber(m_text)) {
        if (m_text.startsWith(QLatin1Char('-')))
            return QStringLiteral("'%1' er for lille; mindst %2.")
                .arg(m_text)
                .arg(std::numeric_limits<int>::min());
        return QStringLiteral("'%1' er for stort; højst %2.")
            .arg(m_text)
            .arg(std::numeric_limits<int>::max());
    }
    return QStringLiteral("'%1' er ikke et gyldigt heltal.").arg(m_text);
}

} // namespace mandrol
