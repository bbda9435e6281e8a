#pragma once

#include "data/UserNotices.h"

namespace mandrol
{

// Shows the data layer's notices and questions in the program's message boxes.
class MessageBoxNotices : public UserNotices
{
public:
    void error(const QString& title, const QString& text, const QString& details) override;
    void databaseError(const QString& title, const fb::DbError& error, bool atEnd) override;
    bool question(const QString& title, const QString& text) override;

    // Installs the one instance for the rest of the run.
    static void installForRun();
};

} // namespace mandrol
