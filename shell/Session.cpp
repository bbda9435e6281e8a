#include "shell/Session.h"

namespace mandrol
{

QString& Session::user()
{
    static QString current;
    return current;
}

int& Session::level()
{
    // Until a login has succeeded nothing may be changed.
    static int current = UserRights::KunLaese;
    return current;
}

void Session::start(const QString& name, int userLevel)
{
    user() = name;
    level() = userLevel;
}

QString Session::loggedInUser()
{
    return user();
}

int Session::userLevel()
{
    return level();
}

bool Session::allows(Right right)
{
    return UserRights::allows(level(), right);
}

} // namespace mandrol
