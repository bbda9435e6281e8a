#pragma once

#include "shell/UserRights.h"

#include <QString>

namespace mandrol
{

// The logged-in user of this run (the main window's LoggedInUser and UserLevel); set once
// after the login. Windows ask it when they open.
class Session
{
public:
    static void start(const QString& user, int level);
    static QString loggedInUser();
    static int userLevel();
    static bool allows(Right right);

private:
    static QString& user();
    static int& level();
};

} // namespace mandrol
