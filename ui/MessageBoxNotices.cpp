/*
 * Passes notices that arrive through the UserNotices interface on to DbErrorText and
 * MessageService, once installForRun() has registered the instance.
 */
#include "ui/MessageBoxNotices.h"

#include "ui/DbErrorText.h"
#include "ui/MessageService.h"

namespace mandrol
{

void MessageBoxNotices::error(const QString& title, const QString& text, const QString& details)
{
    MessageService::error(title, text, details);
}

void MessageBoxNotices::databaseError(const QString& title, const fb::DbError& error, bool atEnd)
{
    if (atEnd)
        DbErrorText::showAtEnd(error, title);
    else
        DbErrorText::show(error, title);
}

bool MessageBoxNotices::question(const QString& title, const QString& text)
{
    // Overrides MessageService's default of Yes, so a bare Enter declines.
    return MessageService::question(title, text, QMessageBox::No);
}

void MessageBoxNotices::installForRun()
{
    // Static, because install() is given its address.
    static MessageBoxNotices notices;
    UserNotices::install(&notices);
}

} // namespace mandrol
