/*
 * Keeps one process-wide pointer to the installed notices and falls back to an object that writes
 * to standard error; current() reads the pointer at each call, so an install counts from the next
 * notice on.
 */
#include "data/UserNotices.h"

#include "data/fb/DbError.h"

#include <QTextStream>

namespace mandrol
{

namespace
{

// Before any window can be shown, and in programs without windows.
class StandardErrorNotices : public UserNotices
{
public:
    void error(const QString& title, const QString& text, const QString& details) override
    {
        QTextStream(stderr) << title << ": " << text << "\n" << details << Qt::endl;
    }
    void databaseError(const QString& title, const fb::DbError& error, bool) override
    {
        QTextStream(stderr) << title << ": " << error.message() << Qt::endl;
    }
    bool question(const QString&, const QString&) override { return false; }
};

UserNotices*& installed()
{
    // Not owned: nothing here deletes it, so an installed object must live until another one or
    // nullptr replaces it.
    static UserNotices* notices = nullptr;
    return notices;
}

} // namespace

UserNotices& UserNotices::current()
{
    static StandardErrorNotices standardError;
    UserNotices* notices = installed();
    return notices ? *notices : standardError;
}

void UserNotices::install(UserNotices* notices)
{
    installed() = notices;
}

} // namespace mandrol
