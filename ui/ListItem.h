#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace mandrol
{

// One entry of a fixed list: the text shown and the value stored.
struct ListItem {
    QString text;
    QVariant value;

    // Entries stored as they are shown.
    static QList<ListItem> fromTexts(const QStringList& texts)
    {
        QList<ListItem> items;
        for (const QString& text : texts)
            items.append({text, text});
        return items;
    }
};

} // namespace mandrol
