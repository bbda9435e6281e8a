#pragma once

#include <QString>
#include <QVariant>

namespace mandrol
{

// How the table export writes one value: dates dd-MM-yyyy, times hh:mm, date-times
// "hh:mm dd-MM-yyyy", true and false as "Sand" and "Falsk", numbers as written.
class ExportValue
{
public:
    static QString text(const QVariant& value);
    static bool isNumber(const QVariant& value);
};

} // namespace mandrol
