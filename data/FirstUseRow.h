#pragma once

#include <QString>
#include <QVariantList>

namespace mandrol
{

namespace fb
{
class Attachment;
}

// Makes a row the program needs once (the criteria row, a job's lock row) in a short transaction
// of its own, committed at once so that every workstation sees it. Two workstations making it at
// the same moment do not collide: the second waits for the first, is refused by the key and uses
// the first one's row.
class FirstUseRow
{
public:
    // `insert` is an INSERT with parameters whose key decides whether the row is there already.
    static void create(fb::Attachment& attachment, const QString& insert,
                       const QVariantList& values);
};

} // namespace mandrol
