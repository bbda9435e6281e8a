#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// One changed field of a member's rows, as the database's change record holds it.
struct MemberChange {
    QDateTime when;
    QString who;
    QString table;
    QString action; // "Oprettet", "Rettet" or "Slettet"
    QString column; // empty for a row made or deleted without values
    QString before;
    QString after;
};

// Reads a member's change record, newest first.
class MemberChanges
{
public:
    static QList<MemberChange> read(fb::Transaction& transaction, int personId);
};

} // namespace mandrol
