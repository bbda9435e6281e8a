/*
 * Drives the administration tool and the workstation program as child processes under real system
 * accounts, and judges them by exit code, output text, file modes and group names. The setup makes
 * the group and the users once. The first test then creates the database, the configuration and
 * the share, and keeps the login password in a member. startAs() hands that password to the
 * program under another user id, so the outsider test works only after the first one has run; Qt
 * Test calls the slots in the order they are declared.
 */
#include "common/TestRunner.h"

#include "data/GroupSharing.h"
#include "data/fb/EngineLockFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace mandrol;

namespace
{

const QString kGroup = QStringLiteral("mandroltest");
// Two office users of the group and one outside it.
const QStringList kMembers{QStringLiteral("mandrolkontor1"), QStringLiteral("mandrolkontor2")};
const QString kOutsider = QStringLiteral("mandrolgaest");

// Resolved from the folder of the running test binary, so the current directory does not matter.
QString adminTool()
{
    return QCoreApplication::applicationDirPath() + "/../tools/mandrol-admin";
}

// True only for a normal exit with code 0 within 60 seconds; a program that cannot be started,
// crashes or runs too long gives false. The output is filled in on failure too, so that callers
// can show it in their message.
bool run(const QString& program, const QStringList& arguments, QString* output = nullptr,
         const QByteArray& input = {}, const QProcessEnvironment& environment = {})
{
    QProcess process;
    // An empty environment means that the child inherits the one of this process.
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    // Error messages land in the same text as ordinary output, which is what the failure messages
    // print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.write(input);
    // The child sees end of input after the given bytes; without this a program that reads on
    // would wait until the timeout.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Empty when the path cannot be read or the group id has no name, so a comparison with kGroup
// fails instead of passing by chance.
QString groupOf(const QString& path)
{
    struct stat state {
    };
    if (::stat(QFile::encodeName(path).constData(), &state) != 0)
        return {};
    const struct group* entry = ::getgrgid(state.st_gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString();
}

} // namespace

// One PC, several office users: the group the administrator names shares the database, its
// lock folder and the configuration; root's nightly backup does not shut them out; a user
// outside the group is told what to ask for; backups are root's alone.
class OnePcSharingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_database;
    QString m_ini;
    // Read from the output of init-config in the first test; empty until then.
    QString m_firstPassword;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The program's start and login, run as an office user of this PC.
    QString startAs(const QString& user)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A lock folder set for this test process must not be passed on to the program.
        environment.remove(QString::fromLatin1(fb::EngineLockFolder::EnvironmentVariable));
        environment.insert("MANDROL_INI", m_ini);
        // The users are made without a home directory, so they share a folder that anyone may
        // write to.
        environment.insert("HOME", path("home"));
        environment.insert("XDG_RUNTIME_DIR", path("home"));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QString output;
        // --init-groups loads the user's further groups from the system's group list. The primary
        // group is "users" for members and outsider alike, so kGroup alone makes the difference.
        // The exit code is left to the side: callers judge the text, as a refused login is also an
        // expected result.
        run("setpriv",
            {"--reuid=" + user, "--regid=users", "--init-groups", "--",
             MANDROL_WORKSTATION_PROGRAM},
            &output, "login SYSADM " + m_firstPassword.toUtf8() + "\nquit\n", environment);
        return output;
    }

    // A failed check returns from this helper only; the failure is recorded, but the calling test
    // goes on to its next line.
    void lockFilesBelongToTheGroup()
    {
        const QString lockFolder = fb::EngineLockFolder::folderFor(m_database);
        // The leading 2 is the set-group-id bit: files made in the folder take the folder's group,
        // not the primary group of whoever creates them.
        QCOMPARE(GroupSharing::modeText(lockFolder), QString("2770"));
        const QFileInfoList files = QDir(lockFolder).entryInfoList(QDir::Files | QDir::Hidden);
        QVERIFY(!files.isEmpty());
        for (const QFileInfo& file : files) {
            QCOMPARE(groupOf(file.filePath()), kGroup);
            QVERIFY2(file.permissions() & QFile::WriteGroup, qPrintable(file.fileName()));
        }
    }

private slots:
    void init()
    {
        if (::geteuid() != 0 || QStandardPaths::findExecutable("useradd").isEmpty())
            QSKIP("makes users of this machine: run as root where useradd is");
    }

    void initTestCase()
    {
        // The same condition as in init(): a test that is not skipped can count on this setup
        // having run.
        if (::geteuid() != 0 || QStandardPaths::findExecutable("useradd").isEmpty())
            return;
        QVERIFY(QFile::exists(adminTool()));
        run("groupadd", {"-f", kGroup});
        for (const QString& user : kMembers + QStringList{kOutsider}) {
            // Removes a user left by an interrupted run; normally there is none, so the result is
            // ignored.
            run("userdel", {user});
            // -M makes no home directory and -N no group named after the user.
            QVERIFY(run("useradd", {"-M", "-N", "-g", "users", user}));
        }
        for (const QString& user : kMembers)
            QVERIFY(run("usermod", {"-a", "-G", kGroup, user}));
        // QTemporaryDir opens its folder to the owner alone, which would keep the office users out
        // of everything below it. Qt's flags take one hex digit each for owner, current user,
        // group and others, so 0x7755 is mode 755.
        QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7755));
        QDir().mkpath(path("home"));
        QFile::setPermissions(path("home"), QFileDevice::Permissions(0x7777));
        QDir().mkpath(path("kontor"));
        QDir().mkpath(path("etc"));
        m_database = path("kontor/mandrol.fdb");
        m_ini = path("etc/MANDROL.ini");
    }

    void cleanupTestCase()
    {
        if (::geteuid() != 0)
            return;
        for (const QString& user : kMembers + QStringList{kOutsider})
            run("userdel", {user});
        run("groupdel", {kGroup});
    }

    void theGroupSharesTheDatabaseAlsoAfterRootsBackup()
    {
        QString output;
        QVERIFY2(run(adminTool(), {"create-database", m_database}, &output), qPrintable(output));
        QVERIFY2(
            run(adminTool(), {"init-config", "--ini", m_ini, "--database", m_database}, &output),
            qPrintable(output));
        // Takes the unbroken run of characters after the word; it must happen before the next
        // run() overwrites the output.
        m_firstPassword = QRegularExpression("adgangskode (\\S+)").match(output).captured(1);
        QVERIFY(!m_firstPassword.isEmpty());
        QVERIFY2(
            run(adminTool(), {"share", m_database, "--group", kGroup, "--ini", m_ini}, &output),
            qPrintable(output));
        QCOMPARE(GroupSharing::modeText(path("kontor")), QString("2770"));
        QCOMPARE(GroupSharing::modeText(m_database), QString("660"));
        // The group may read the configuration and the key but not change them, while the database
        // above is writable for it.
        QCOMPARE(GroupSharing::modeText(m_ini), QString("640"));
        QCOMPARE(GroupSharing::modeText(path("etc/mandrol.key")), QString("640"));
        QCOMPARE(groupOf(path("etc/mandrol.key")), kGroup);

        output = startAs(kMembers.at(0));
        // The answer must be a line of its own, either after other output or as the very first
        // line.
        QVERIFY2(output.contains("\nok\n") || output.startsWith("ok\n"), qPrintable(output));
        lockFilesBelongToTheGroup();

        // Root's nightly backup in between: the engine run as root hands its files to firebird.
        QDir().mkpath(path("backups"));
        QVERIFY2(run(adminTool(), {"backup", path("backups/mandrol.fbk"), "--ini", m_ini}, &output),
                 qPrintable(output));
        QCOMPARE(GroupSharing::modeText(path("backups/mandrol.fbk")), QString("600"));
        // Checked before any user starts the program again, so the state seen is the one the
        // backup left.
        lockFilesBelongToTheGroup();

        // Both members, so that files left by the first one's start are also met by the second.
        for (const QString& user : kMembers) {
            output = startAs(user);
            QVERIFY2(output.contains("\nok\n") || output.startsWith("ok\n"), qPrintable(output));
        }
        lockFilesBelongToTheGroup();
    }

    // Uses the database, the configuration and the password left by the test above; the password
    // is right, so the refusal comes from the user's missing membership.
    void aUserOutsideTheGroupIsToldWhatToAskFor()
    {
        const QString output = startAs(kOutsider);
        QVERIFY2(output.contains("gruppen " + kGroup), qPrintable(output));
        QVERIFY2(output.contains("error login refused"), qPrintable(output));
    }
};

MANDROL_TEST(OnePcSharingTest)
#include "OnePcSharingTest.moc"
