#include "data/FirstUseRow.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

namespace mandrol
{

void FirstUseRow::create(fb::Attachment& attachment, const QString& insert,
                         const QVariantList& values)
{
    fb::Transaction own(attachment);
    try {
        fb::Statement(own, insert).execute(values);
        own.commit();
    } catch (const fb::DbError& error) {
        // Another workstation made it first; the own transaction rolls back as it goes.
        if (error.kind() != fb::DbError::Kind::UniqueKey)
            throw;
    }
}

} // namespace mandrol
