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
// saves as changes made elsewhere. Only the latest saves are kept, so that a long day's work
// does not grow it; a save forgotten only costs a question to the user.
class OwnSaves
{
public:
    static constexpr int KeptSaves = 1000;

    static void remember(const fb::Transaction& transaction, const QString& row,
                         const QVariantList& version);
    static void forget(const fb::Transaction& transaction, const QString& row);
    static bool isOwn(const fb::Transaction& transaction, const QString& row,
                      const QVariantList& version);
    static int keptCount(const fb::Transaction& transaction);
};

} // namespace mandrol
