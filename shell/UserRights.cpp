/*
 * Decides what a user level may do. allows() passes the level through normalised() first, while
 * levelName() looks at the raw number: level 7 may print like KunLaese but has an empty name.
 */
#include "shell/UserRights.h"

namespace mandrol
{

int UserRights::normalised(int level)
{
    return level == Systemadministrator || level == FuldAdgang ? level : KunLaese;
}

bool UserRights::allows(int level, Right right)
{
    switch (normalised(level)) {
    case Systemadministrator:
        return true;
    // Grants by exclusion: a new Right is open to this level until it is named here, whereas the
    // default branch denies it until listed.
    case FuldAdgang:
        return right != Right::AdministerAllUsers && right != Right::EraseFormerMembers;
    default:
        return right == Right::ChangeOwnPassword || right == Right::PrintAndExport ||
               right == Right::ChangeExtraColumns;
    }
}

QString UserRights::levelName(int level)
{
    switch (level) {
    case Systemadministrator:
        return QStringLiteral("Systemadministrator");
    case FuldAdgang:
        return QStringLiteral("Fuld adgang");
    case KunLaese:
        return QStringLiteral("Kun læse og udskrive");
    default:
        return QString();
    }
}

} // namespace mandrol
