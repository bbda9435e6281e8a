#pragma once

#include <QString>
#include <QVariantList>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// The version (change stamp) each row had after this workstation's own last save of it, per
// transaction: two windows of one workstation holding the same row do not count each other's
// saves as changes made elsewhere.
class OwnSaves
{
public:
    static void remember(const fb::Transaction& transaction, const QString& row,
                         const QVariantList& version);
    static bool isOwn(const fb::Transaction& transaction, const QString& row,
                      const QVariantList& version);
};

} // namespace mandrol
