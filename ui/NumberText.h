#pragma once

#include "data/fb/Statement.h"

#include <QString>
#include <QVariant>

namespace mandrol
{

// Text typed into a number field: empty, a valid number of the field's type, or text that is
// not a number (with the Danish refusal to show).
class NumberText
{
public:
    NumberText(const QString& text, fb::ColumnType type);

    bool isEmpty() const { return m_text.isEmpty(); }
    bool isValid() const { return !m_value.isNull(); }
    QVariant value() const { return m_value; }
    QString refusal() const;

private:
    QString m_text;
    fb::ColumnType m_type;
    QVariant m_value;
};

} // namespace mandrol
