/*
 * Runs a command and turns a database error into a message and a false result; other exceptions
 * pass through. save() wraps the conflict handling in run().
 */
#include "ui/GuardedCommand.h"

#include "data/fb/DbError.h"
#include "ui/ConflictingSave.h"
#include "ui/DbErrorText.h"

namespace mandrol
{

bool GuardedCommand::run(const std::function<void()>& command, const QString& title)
{
    try {
        command();
        return true;
    } catch (const fb::DbError& error) {
        DbErrorText::show(error, title);
        return false;
    }
}

bool GuardedCommand::save(const std::function<void()>& save, const QString& title)
{
    // Stays false when an error ends the save before the assignment.
    bool saved = false;
    run([&] { saved = ConflictingSave::run(save); }, title);
    return saved;
}

} // namespace mandrol
