/*
 * Creates a Firebird database and fills it by running the SQL scripts built into the program. A
 * local database is also handled as a file: its folder is made, its permissions are narrowed and
 * it is removed if filling fails. For one on a server those steps are skipped, since its path
 * means nothing on this machine. Database errors leave as SetupError.
 */
#include "data/DatabaseCreator.h"

#include "data/ScriptRunner.h"
#include "data/SetupError.h"
#include "data/fb/DatabaseLocation.h"
#include "data/fb/DbError.h"
#include "data/fb/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mandrol
{

void DatabaseCreator::create(const fb::ConnectionParams& params, Contents contents)
{
    const bool local = !DatabaseLocation::isOnServer(params.location);
    if (local && QFileInfo::exists(params.location))
        throw SetupError(QStringLiteral("Databasen %1 findes allerede og bliver ikke erstattet.")
                             .arg(params.location));
    if (local)
        QDir().mkpath(QFileInfo(params.location).absolutePath());
    std::unique_ptr<fb::Attachment> attachment;
    try {
        // Has a try block of its own: when creation itself fails, nothing is removed, since a file
        // at that path may belong to someone else.
        attachment = fb::Attachment::create(params);
    } catch (const fb::DbError& error) {
        throw failure(params, error);
    }
    // Its maker's alone until an administrator shares it (mandrol-admin share).
    if (local)
        QFile::setPermissions(params.location, QFile::ReadOwner | QFile::WriteOwner);
    try {
        fill(*attachment, contents);
        // Detached inside the try, so an error while closing counts as a failed creation.
        attachment->detach();
    } catch (const fb::DbError& error) {
        // The connection is let go before the file under it is removed.
        attachment.reset();
        // Only a file this command made is removed.
        if (local)
            QFile::remove(params.location);
        throw failure(params, error);
    }
}

// Returns the error instead of throwing it, so the throw stays visible at the call.
SetupError DatabaseCreator::failure(const fb::ConnectionParams& params, const fb::DbError& error)
{
    QString text = QStringLiteral("Databasen %1 kunne ikke oprettes:\n%2")
                       .arg(params.location, error.message());
    // Only a lock folder named by hand in FIREBIRD_LOCK can be closed to the user.
    if (error.message().contains(QStringLiteral("operating system directive access failed")))
        text += QStringLiteral("\nBrugeren må ikke skrive i Firebirds låsemappe: ret "
                               "miljøvariablen FIREBIRD_LOCK til en mappe, brugeren kan skrive "
                               "i, eller fjern den.");
    return SetupError(text);
}

// The order matters: the change record script needs the schema's tables, and the sample rows need
// both tables and triggers in place.
void DatabaseCreator::fill(fb::Attachment& attachment, Contents contents)
{
    runScript(attachment, QString::fromLatin1(SchemaScript));
    runScript(attachment, QString::fromLatin1(ChangeRecordScript));
    if (contents == Contents::SampleCompany)
        runScript(attachment, QString::fromLatin1(SampleScript));
}

void DatabaseCreator::runScript(fb::Attachment& attachment, const QString& script)
{
    fb::Transaction transaction(attachment);
    // Metadata must be committed before later statements of the script can use it.
    ScriptRunner::run(transaction, ScriptRunner::readFile(script),
                      ScriptRunner::Commit::AfterEachStatement);
    // Commits whatever the run left open after its last statement.
    transaction.commit();
}

} // namespace mandrol
