#pragma once

#include <QString>

namespace mandrol
{

enum class Right {
    AdministerAllUsers, // create, change and delete every user and set levels
    ChangeOwnPassword,
    EditCodeTables, // code tables and the postal code import
    EditRecordCard, // record card and its pictures
    PrintAndExport,
    ImportDeMars,
    CalculateEnkadrering,
    ChangeSettings,     // the company's settings row
    ChangeExtraColumns, // the record card's extra columns, a preference of the workstation
    HandOverMemberData, // the register extract of a member, for the member
    EraseFormerMembers, // deleting the members who left long ago, many at once
};

// What each user level may do; every window asks here.
class UserRights
{
public:
    static constexpr int Systemadministrator = 0;
    static constexpr int FuldAdgang = 1;
    static constexpr int KunLaese = 2;

    // A level other than 0, 1 and 2 counts as 2.
    static int normalised(int level);
    static bool allows(int level, Right right);
    static QString levelName(int level);
};

} // namespace mandrol
