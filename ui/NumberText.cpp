#include "ui/NumberText.h"

#include <QLocale>

namespace mandrol
{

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
    return m_type == fb::ColumnType::Integer
               ? QStringLiteral("'%1' er ikke et gyldigt heltal.").arg(m_text)
               : QStringLiteral("'%1' er ikke et gyldigt tal.").arg(m_text);
}

} // namespace mandrol
