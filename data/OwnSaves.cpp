#include "data/OwnSaves.h"

#include <QHash>

namespace mandrol
{

namespace
{

using Versions = QHash<QString, QVariantList>;

QHash<const fb::Transaction*, Versions>& savesOf()
{
    static QHash<const fb::Transaction*, Versions> saves;
    return saves;
}

} // namespace

void OwnSaves::remember(const fb::Transaction& transaction, const QString& row,
                        const QVariantList& version)
{
    savesOf()[&transaction].insert(row, version);
}

bool OwnSaves::isOwn(const fb::Transaction& transaction, const QString& row,
                     const QVariantList& version)
{
    const auto saves = savesOf().constFind(&transaction);
    return saves != savesOf().cend() && saves->value(row) == version;
}

} // namespace mandrol
