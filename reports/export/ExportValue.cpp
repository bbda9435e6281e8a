/*
 * Gives the exports their common text for a value and tells them whether it is a number, both by
 * the type held in the variant.
 */
#include "reports/export/ExportValue.h"

#include <QDateTime>

namespace mandrol
{

QString ExportValue::text(const QVariant& value)
{
    // Tested before the type, since a null number would otherwise come out as 0.
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sand") : QStringLiteral("Falsk");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd-MM-yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm"));
    case QMetaType::QDateTime: {
        // The database's dates carry a time of day; midnight means a plain date.
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd-MM-yyyy"));
        return dt.toString(QStringLiteral("hh:mm dd-MM-yyyy"));
    }
    default:
        return value.toString();
    }
}

// Goes by the type and not the content: the string "42" is no number, a null Int is one.
bool ExportValue::isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace mandrol
