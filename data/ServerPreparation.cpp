/*
 * Moves the check of passwords from the BRUGERE table to the Firebird server. prepare() on a file
 * opens it embedded as the owner, does the work in one transaction and commits it. The work sets
 * up roles and the owner, then makes a server user for each usable row and empties the stored
 * hashes. registerDatabase() is separate and edits the server's configuration file, not the
 * database.
 */
#include "data/ServerPreparation.h"

#include "data/PasswordGenerator.h"
#include "data/ServerUsers.h"
#include "data/SetupError.h"
#include "data/fb/Attachment.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mandrol
{

namespace
{

const QString kServerPasswordFile = QStringLiteral("/etc/firebird/3.0/SYSDBA.password");
const QString kFirstAdministrator = QStringLiteral("SYSADM");

bool hasEntry(const QByteArray& conf, const QString& databaseFile)
{
    // The path is escaped because its dots would otherwise match any character. A line commented
    // out with "#" does not count as an entry.
    const QRegularExpression entry(u"^\\s*"_qs + QRegularExpression::escape(databaseFile) +
                                       u"\\s*="_qs,
                                   QRegularExpression::MultilineOption);
    return entry.match(QString::fromUtf8(conf)).hasMatch();
}

// The server reads the file again only when its time has changed, which it compares in whole
// seconds: a second entry written within the second of the first would go unseen until restart.
void markChanged(QFile& conf, const QDateTime& before)
{
    // An invalid time means there was no file before, so there is no earlier time to differ from.
    if (!before.isValid())
        return;
    // Written at 100.9 s after a change at 100.2 s, both times count as 100 and the file is set to
    // 101.
    const qint64 beforeSeconds = before.toSecsSinceEpoch();
    if (QFileInfo(conf).lastModified().toSecsSinceEpoch() > beforeSeconds)
        return;
    // The file time can be set only on an open file; ReadWrite opens it without emptying it.
    if (!conf.open(QIODevice::ReadWrite) ||
        !conf.setFileTime(QDateTime::fromSecsSinceEpoch(beforeSeconds + 1),
                          QFileDevice::FileModificationTime))
        throw SetupError(
            QStringLiteral("%1 kan ikke skrives: %2").arg(conf.fileName(), conf.errorString()));
}

} // namespace

ServerPreparation::Result ServerPreparation::prepare(const QString& databaseFile,
                                                     const QString& ownerPassword)
{
    if (!QFileInfo(databaseFile).isFile())
        throw SetupError(
            QStringLiteral("Databasen %1 findes ikke på denne maskine.").arg(databaseFile));
    fb::ConnectionParams params{databaseFile, QLatin1String(ServerUsers::Owner), {}};
    params.ownSecurityDatabase = true;
    auto attachment = fb::Attachment::connect(params);
    fb::Transaction transaction(*attachment);
    Result result = prepare(transaction, ownerPassword);
    // An exception above skips this commit. It must come before the detach, which ends the
    // connection the transaction works on.
    transaction.commit();
    attachment->detach();
    return result;
}

ServerPreparation::Result ServerPreparation::prepare(fb::Transaction& transaction,
                                                     const QString& ownerPassword)
{
    Result result;
    // Comes first because makeUser() grants the level roles, which must exist by then.
    ServerUsers::grantLevelRights(transaction);
    // An empty password leaves the owner as it is.
    if (!ownerPassword.isEmpty())
        ServerUsers::setOwnerPassword(transaction, ownerPassword);
    fb::Statement rows(transaction, QStringLiteral("SELECT BRUGERNAVN, BRUGERNIVEAU FROM BRUGERE "
                                                   "ORDER BY BRUGERID"));
    rows.execute();
    // The rows are collected first, so that no user is created while the query is still being
    // read.
    QList<std::pair<QString, int>> users;
    while (rows.next()) {
        const QVariant level = rows.value(1);
        // A missing level becomes 2, read only. Without the test toInt() would turn NULL into 0,
        // the administrator.
        users.append({rows.value(0).toString(), level.isNull() ? 2 : level.toInt()});
    }
    for (const auto& [name, level] : std::as_const(users))
        makeUser(transaction, name, level, result);
    // Looks at the rows read, not at the users created: a table whose names were all skipped is
    // not empty.
    if (users.isEmpty())
        makeFirstAdministrator(transaction, result);
    // The server checks the passwords now; the old hashes are nobody's business.
    fb::Statement(transaction, QStringLiteral("UPDATE BRUGERE SET BRUGERPASSWORD = NULL "
                                              "WHERE BRUGERPASSWORD IS NOT NULL"))
        .execute();
    // Nothing is committed here, so the new users and the emptied hashes depend on the caller's
    // commit together.
    return result;
}

void ServerPreparation::makeUser(fb::Transaction& transaction, const QString& name, int level,
                                 Result& result)
{
    // A name that does not fit is reported rather than thrown, so one bad row does not stop the
    // others.
    if (!ServerUsers::isValidName(name)) {
        result.skipped.append(QStringLiteral("%1: %2").arg(name, ServerUsers::nameRule()));
        return;
    }
    // A level outside 0 to 2, such as -1 or 7, gets the fewest rights.
    const int normalised = level >= 0 && level <= 2 ? level : 2;
    // An existing user keeps its password and is not listed as created; its role is still set to
    // match the row. This lets the preparation be run again.
    if (ServerUsers::exists(transaction, name)) {
        ServerUsers::setLevel(transaction, name, normalised);
        return;
    }
    NewUser user{name, normalised, PasswordGenerator::generate()};
    ServerUsers::create(transaction, user.name, user.password, user.level);
    // The caller learns the generated password from this list, so it must be shown before the
    // result is dropped.
    result.created.append(user);
}

void ServerPreparation::makeFirstAdministrator(fb::Transaction& transaction, Result& result)
{
    // The row is needed beside the server user, so that BRUGERE lists the administrator too. Its
    // level 0 must agree with the one passed to makeUser().
    fb::Statement(transaction, QStringLiteral("INSERT INTO BRUGERE (BRUGERNAVN, BRUGERNIVEAU) "
                                              "VALUES (?, 0)"))
        .execute({kFirstAdministrator});
    makeUser(transaction, kFirstAdministrator, 0, result);
}

void ServerPreparation::registerDatabase(const QString& databasesConf, const QString& databaseFile)
{
    QFile conf(databasesConf);
    QByteArray contents;
    // Must be read before the write below, since markChanged() compares against it.
    const QDateTime readBefore = QFileInfo(conf).lastModified();
    if (conf.exists()) {
        if (!conf.open(QIODevice::ReadOnly))
            throw SetupError(
                QStringLiteral("%1 kan ikke læses: %2").arg(databasesConf, conf.errorString()));
        contents = conf.readAll();
        conf.close();
    }
    // Makes a repeated call harmless: the file is neither written nor given a new time.
    if (hasEntry(contents, databaseFile))
        return;
    // One arg() call fills every %1, so the alias, the database path and the security database are
    // the same text. The line break in front keeps the entry apart from a last line that has none.
    const QString entry = QStringLiteral("\n# Mandrol: the database keeps its own users "
                                         "(mandrol-admin prepare-server)\n"
                                         "%1 = %1\n{\n\tSecurityDatabase = %1\n}\n")
                              .arg(databaseFile);
    // Appending keeps the other entries. The flush brings out a write error here, where it can
    // still be reported.
    if (!conf.open(QIODevice::Append) || conf.write(entry.toUtf8()) < 0 || !conf.flush())
        throw SetupError(
            QStringLiteral("%1 kan ikke skrives: %2").arg(databasesConf, conf.errorString()));
    // Must be closed first, because markChanged() may open the same QFile again.
    conf.close();
    markChanged(conf, readBefore);
}

QString ServerPreparation::serverOwnerPassword()
{
    QFile file(kServerPasswordFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The quotes are optional: the value is captured without them. A file with no such line gives
    // an empty string, just as an unreadable one does.
    static const QRegularExpression line(QStringLiteral("^ISC_PASSWORD=\"?([^\"\\n]*)\"?$"),
                                         QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
}

} // namespace mandrol
