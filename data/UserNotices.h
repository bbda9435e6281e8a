#pragma once

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// What the data layer has to tell or ask the user. The data layer shows no windows: the program
// installs the message boxes here (ui/MessageBoxNotices). Until then a notice goes to standard
// error and a question is answered No, so nothing is deleted without the user's word.
class UserNotices
{
public:
    virtual ~UserNotices() = default;

    // `details`: the database's own words, for whoever helps the user.
    virtual void error(const QString& title, const QString& text, const QString& details) = 0;
    // A database failure, told in Danish with the server's own words kept apart. `atEnd`: it
    // happened while the program ended.
    virtual void databaseError(const QString& title, const fb::DbError& error, bool atEnd) = 0;
    // A Yes/No question whose default is No; true for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;

    static UserNotices& current();
    // nullptr goes back to standard error.
    static void install(UserNotices* notices);
};

} // namespace mandrol
