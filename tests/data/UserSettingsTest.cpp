/*
 * Checks how UserSettings combines a shared configuration file with the user's own and where it
 * saves changes. Reading takes a section from the user's file when it is there and otherwise from
 * the shared one. Saving goes to the shared file if it can be written, else to the user's own.
 * init builds a new folder with the shared file for each test, and the tests then set permissions
 * or add an own file before they construct UserSettings. The results are read back from disk with
 * IniFile or a second UserSettings.
 */
#include "common/TestRunner.h"

#include "data/IniFile.h"
#include "data/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using mandrol::IniFile;
using mandrol::UserSettings;

namespace
{

// The tests rely on these values: Top=10 and Venstre=20 show that a value came from the shared
// file, and Kolonne2 shows whether a whole section was replaced.
const QByteArray Shared = "[Database]\nNavn=/srv/mandrol.fdb\n"
                          "[Hovedmenu]\nTop=10\nVenstre=20\n"
                          "[StamkortKolonner]\nAntal=2\nKolonne1=Email\nKolonne2=Mobilisabel\n";

// The files as an ordinary user meets them: root may write anything, so root takes the part
// of the unprivileged user "nobody" for as long as this lives.
class OrdinaryUser
{
public:
    OrdinaryUser() : m_wasRoot(::geteuid() == 0)
    {
        // The group goes first, because once the user id is dropped the process may no longer
        // change its group. For a user who is not root nothing happens here.
        if (m_wasRoot && (::setegid(65534) != 0 || ::seteuid(65534) != 0))
            qFatal("cannot act as an ordinary user");
    }
    ~OrdinaryUser()
    {
        // The opposite order: the process must be root again before it may take back the group.
        // Going on with the wrong rights would spoil later tests, so a failure stops the run.
        if (m_wasRoot && (::seteuid(0) != 0 || ::setegid(0) != 0))
            qFatal("cannot return to root");
    }
    // A copy would switch the rights back a second time.
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool m_wasRoot;
};

} // namespace

class UserSettingsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString sharedPath() const { return m_dir->filePath("etc/MANDROL.ini"); }
    QString ownPath() const { return m_dir->filePath("home/mandrol/MANDROL.ini"); }

    static QByteArray contentsOf(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty result as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // The shared file and its folder readable by everybody, writable by root only.
    void makeSharedReadOnly()
    {
        // The temporary folder must let others in, or the unprivileged user could not reach the
        // files below it.
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                 QFileDevice::ExeOther);
        // Not even the owner may write, so the test also holds when it is run by an ordinary user
        // who owns the folder.
        QFile::setPermissions(sharedPath(), QFileDevice::ReadOwner | QFileDevice::ReadOther);
        QFile::setPermissions(m_dir->filePath("etc"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath("etc"));
        // home/mandrol is deliberately not made here: the first test needs save() to create it.
        QVERIFY(QDir(m_dir->path()).mkpath("home"));
        // The user's home belongs to the user.
        QFile::setPermissions(m_dir->filePath("home"), QFileDevice::Permissions(0x7777));
        write(sharedPath(), Shared);
    }

    void cleanup() { m_dir.reset(); }

    void aUserWhoCannotWriteTheSharedFileKeepsTheirOwnSettings()
    {
        // Must happen before the change of user, since the files belong to the one who runs the
        // test.
        makeSharedReadOnly();
        {
            // The inner block ends this role before the checks, which read the files with the
            // original rights.
            OrdinaryUser user;
            UserSettings settings(sharedPath(), ownPath());
            QCOMPARE(settings.ini().readInteger("Hovedmenu", "Top", 0), 10);
            settings.ini().writeInteger("Hovedmenu", "Top", 55);
            settings.ini().writeString("Stamkort", "Maximized", "False");
            QString error;
            QVERIFY2(settings.save(&error), qPrintable(error));
        }
        // Compared byte for byte: a failed attempt must not leave the shared file shortened or
        // rewritten.
        QCOMPARE(contentsOf(sharedPath()), Shared);
        const IniFile own(ownPath());
        // The Database section stays out of the user's file, so a later change of the shared
        // database path still reaches this user.
        QVERIFY(!own.sectionExists("Database"));
        QCOMPARE(own.readInteger("Hovedmenu", "Top", 0), 55);
        // This section was not changed but was saved along with the others.
        QCOMPARE(own.readString("StamkortKolonner", "Kolonne2"), QString("Mobilisabel"));

        OrdinaryUser user;
        const UserSettings reread(sharedPath(), ownPath());
        QCOMPARE(reread.ini().readInteger("Hovedmenu", "Top", 0), 55);
        QCOMPARE(reread.ini().readString("Stamkort", "Maximized"), QString("False"));
        // The reread settings mix both files: Top is 55 from the user's, Navn comes from the
        // shared one.
        QCOMPARE(reread.ini().readString("Database", "Navn"), QString("/srv/mandrol.fdb"));
    }

    void theUsersOwnSectionReplacesTheSharedOne()
    {
        QVERIFY(QDir(m_dir->path()).mkpath("home/mandrol"));
        write(ownPath(), "[StamkortKolonner]\nAntal=1\nKolonne1=Email\n");

        const UserSettings settings(sharedPath(), ownPath());

        // Sections are replaced whole, not merged key by key. Otherwise the shared Kolonne2 would
        // still be listed beside Antal=1.
        QCOMPARE(settings.ini().keys("StamkortKolonner"), (QStringList{"Antal", "Kolonne1"}));
        QCOMPARE(settings.ini().readInteger("Hovedmenu", "Venstre", 0), 20);
    }

    void aWritableSharedFileIsWrittenAsBefore()
    {
        QVERIFY(QDir(m_dir->path()).mkpath("home/mandrol"));
        write(ownPath(), "[Hovedmenu]\nTop=99\n[Andet]\nX=1\n");
        UserSettings settings(sharedPath(), ownPath());
        // The user's 99 wins over the shared 10 until the save.
        QCOMPARE(settings.ini().readInteger("Hovedmenu", "Top", 0), 99);
        settings.ini().writeInteger("Hovedmenu", "Top", 5);

        QVERIFY(settings.save());

        QCOMPARE(IniFile(sharedPath()).readInteger("Hovedmenu", "Top", 0), 5);
        QCOMPARE(IniFile(sharedPath()).readString("Database", "Navn"), QString("/srv/mandrol.fdb"));
        // The user's old values would hide the ones just written.
        QVERIFY(!IniFile(ownPath()).sectionExists("Hovedmenu"));
        // A section the test did not change stays in the user's file.
        QCOMPARE(IniFile(ownPath()).readInteger("Andet", "X", 0), 1);
        // Had the old section stayed in the user's file, this would read 99 again and the save
        // would seem lost.
        QCOMPARE(UserSettings(sharedPath(), ownPath()).ini().readInteger("Hovedmenu", "Top", 0), 5);
    }

    // After the first start the configuration in use is the user's own file.
    void theUsersOwnFileInUseKeepsWhatIsSaved()
    {
        QVERIFY(QDir(m_dir->path()).mkpath("home/mandrol"));
        write(ownPath(), "[Database]\nNavn=/home/x/mandrol.fdb\n[Hovedmenu]\nTop=99\n");
        // Both paths are the same file. Clearing the saved section from the user's file, as in the
        // test above, would here delete what was just written.
        UserSettings settings(ownPath(), ownPath());
        settings.ini().writeInteger("Hovedmenu", "Top", 5);

        QVERIFY(settings.save());

        QCOMPARE(IniFile(ownPath()).readInteger("Hovedmenu", "Top", 0), 5);
        // The Database section must survive here, since no other file holds it.
        QCOMPARE(IniFile(ownPath()).readString("Database", "Navn"), QString("/home/x/mandrol.fdb"));
    }
};

MANDROL_TEST(UserSettingsTest)
#include "UserSettingsTest.moc"
