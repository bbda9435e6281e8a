/*
 * Checks how IniFile reads, changes and saves settings, working on real files in a temporary
 * folder. The data-driven reading tests share one sample text, which each run writes to a new
 * file, so no run sees another's changes. The writing tests change values in memory, call save,
 * and then compare the bytes on disk or read the path again with a second IniFile. The last tests
 * cover a missing folder, a full drive and a path that cannot be read, where save must return
 * false and give a message.
 */
#include "common/ScratchDrive.h"
#include "common/TestRunner.h"

#include "data/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using mandrol::IniFile;

namespace
{

// The lines are chosen for their edge cases: a key in lower case, a quoted value, an empty value,
// both comment signs in front of a key, and Top twice with text first and a number later.
// [Stamkort] stands between two other sections, so erasing it can show that both neighbours stay.
const QByteArray Sample = "[Database]\n"
                          "Navn = /data/mandrol.fdb\n"
                          "bruger=SYSDBA\n"
                          "Sti=\"/mnt/med mellemrum\"\n"
                          "Tom=\n"
                          "; Navn=kommentar\n"
                          "# Bruger=kommentar\n"
                          "\n"
                          "[Stamkort]\n"
                          "Højde=612\n"
                          "SøgPå=3\n"
                          "Maximized=True\n"
                          "Top=ikke et tal\n"
                          "Venstre= -12 \n"
                          "Top=99\n"
                          "AutoTilpasBilledeID=1\n"
                          "Antal=12abc\n"
                          "Fra=0\n"
                          "To=2\n"
                          "[Andet]\n"
                          "Kolonne1=Email\n";

} // namespace

class IniFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One object and one folder serve the whole class, so a rising number keeps the names apart:
    // test1.ini, test2.ini and so on.
    int m_files = 0;

    // The bytes go out without text mode, so line ends and code pages reach the reader as the test
    // wrote them. A failed or short write ends the run with qFatal, because QVERIFY returns
    // without a value and does not fit a function that returns a path. The file is closed on
    // return, before IniFile opens it.
    QString writeFile(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString("test%1.ini").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write test file");
        return path;
    }

    // A file that cannot be opened gives an empty array. The callers compare with text that is not
    // empty, so that shows up as a failed comparison.
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // The rows are read with the default "(standard)". A row expecting that text therefore shows
    // that the key was not found, while the row for Tom expects "" because a key without a value
    // still counts as found.
    void readString_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces around =") << "Database"
                                         << "Navn"
                                         << "/data/mandrol.fdb";
        QTest::newRow("section name in other case") << "DATABASE"
                                                    << "navn"
                                                    << "/data/mandrol.fdb";
        QTest::newRow("key written in lower case") << "Database"
                                                   << "Bruger"
                                                   << "SYSDBA";
        QTest::newRow("quotes are not part of the value") << "Database"
                                                          << "Sti"
                                                          << "/mnt/med mellemrum";
        QTest::newRow("empty value is not the default") << "Database"
                                                        << "Tom"
                                                        << "";
        QTest::newRow("danish key") << "Stamkort"
                                    << "Højde"
                                    << "612";
        // Ignoring case must also work for Ø and Å: a comparison that folds only ASCII letters
        // would miss SøgPå.
        QTest::newRow("danish key in upper case") << "STAMKORT"
                                                  << "SØGPÅ"
                                                  << "3";
        // Top stands twice in [Stamkort], as "ikke et tal" and later as 99. The first line wins.
        QTest::newRow("first of two equal keys") << "Stamkort"
                                                 << "Top"
                                                 << "ikke et tal";
        QTest::newRow("missing key") << "Database"
                                     << "Adgangskode"
                                     << "(standard)";
        // Højde exists, but only in [Stamkort]. A search that ran on past the end of [Database]
        // would return 612.
        QTest::newRow("key of another section") << "Database"
                                                << "Højde"
                                                << "(standard)";
        QTest::newRow("missing section") << "Hovedmenu"
                                         << "Top"
                                         << "(standard)";
        QTest::newRow("commented out key") << "Database"
                                           << ";Navn"
                                           << "(standard)";
    }

    void readString()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const IniFile ini(writeFile(Sample));
        QCOMPARE(ini.readString(section, key, "(standard)"), expected);
    }

    // The default is -1, which differs from both valid numbers, so -1 in a row means that the
    // value was refused or missing.
    void readInteger_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "Højde" << 612;
        QTest::newRow("negative with spaces") << "Venstre" << -12;
        // The later Top=99 would be a number, but the search stops at the first Top, whose text
        // gives the default.
        QTest::newRow("not a number") << "Top" << -1;
        // The value is 12abc. The whole value must be a number, so the result is the default and
        // not 12.
        QTest::newRow("number then text") << "Antal" << -1;
        QTest::newRow("missing") << "Bredde" << -1;
    }

    void readInteger()
    {
        QFETCH(QString, key);
        QFETCH(int, expected);
        const IniFile ini(writeFile(Sample));
        QCOMPARE(ini.readInteger("Stamkort", key, -1), expected);
    }

    // Where the value decides, the default is the opposite of the expected result: Fra=0 is read
    // with default true and must give false. "True" is text and not an integer, so it is run with
    // both defaults to show that the result follows the default.
    void readBool_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << "AutoTilpasBilledeID" << false << true;
        QTest::newRow("0") << "Fra" << true << false;
        // The value is 2: an integer other than 0 counts as true, not only 1.
        QTest::newRow("other integer") << "To" << false << true;
        QTest::newRow("text gives default true") << "Maximized" << true << true;
        QTest::newRow("text gives default false") << "Maximized" << false << false;
        QTest::newRow("missing gives default") << "Checked1" << true << true;
    }

    void readBool()
    {
        QFETCH(QString, key);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        const IniFile ini(writeFile(Sample));
        QCOMPARE(ini.readBool("Stamkort", key, defaultValue), expected);
    }

    void sectionsAndKeys()
    {
        const IniFile ini(writeFile(Sample));
        QVERIFY(ini.sectionExists("stamkort"));
        QVERIFY(!ini.sectionExists("Hovedmenu"));
        // The line "Tom=" has no value, yet the key exists.
        QVERIFY(ini.keyExists("Database", "TOM"));
        QVERIFY(!ini.keyExists("Database", "Højde"));
        // Keys come in file order and in the case they were written in, hence "bruger", and the
        // two commented lines are left out.
        QCOMPARE(ini.keys("Database"), QStringList({"Navn", "bruger", "Sti", "Tom"}));
        QCOMPARE(ini.keys("Hovedmenu"), QStringList());
    }

    // Danish letters in the Windows code page, as an older Windows tool writes them.
    void readsWindows1252AndWritesUtf8()
    {
        // The literal is split after \xc6 and \xf8 because a hex escape takes in every hex digit
        // that follows, and the next letters, b and d, are such digits. Byte 0x80 is the euro sign
        // in Windows-1252 but a control character in Latin-1, so it tells the two apart. The last
        // line has no line end.
        const QString path = writeFile("[Stamkort]\r\nH\xf8jde=300\r\nS\xf8gP\xe5=2\r\nNavn=\xc6"
                                       "blebr\xf8"
                                       "d \x80");
        IniFile ini(path);
        QCOMPARE(ini.readInteger("Stamkort", "Højde", 0), 300);
        QCOMPARE(ini.readInteger("Stamkort", "SøgPå", 0), 2);
        QCOMPARE(ini.readString("Stamkort", "Navn"), QString("Æblebrød €"));

        ini.writeInteger("Stamkort", "Bredde", 800);
        QVERIFY(ini.save());
        // Saving converts the whole text to UTF-8, not just the new line. The CRLF line ends are
        // kept and also used for the added key, and the last old line gets the line end it lacked,
        // or Bredde would be joined to it.
        QCOMPARE(contents(path), QString("[Stamkort]\r\nHøjde=300\r\nSøgPå=2\r\nNavn=Æblebrød €\r\n"
                                         "Bredde=800\r\n")
                                     .toUtf8());
    }

    // The mark stands directly before the bracket. If it were kept as text, the first line would
    // not be a section header and the read would give the default 0.
    void readsUtf8WithByteOrderMark()
    {
        const IniFile ini(writeFile("\xef\xbb\xbf[Stamkort]\nHøjde=5\n"));
        QCOMPARE(ini.readInteger("Stamkort", "Højde", 0), 5);
    }

    void writeChangesOnlyTheKeysSet()
    {
        const QString path = writeFile("; Mandrol\n"
                                       "[Hovedmenu]\n"
                                       "top = 10\n"
                                       "Ukendt=behold\n"
                                       "en linje uden lighedstegn\n"
                                       "\n"
                                       "; om Stamkort\n"
                                       "[Stamkort]\n"
                                       "Top=1\n"
                                       "[Fremmed]\n"
                                       "Nøgle=værdi\n");
        IniFile ini(path);
        // The line "top = 10" becomes "top=20": the key keeps the spelling in the file, while the
        // spaces around the equals sign go.
        ini.writeInteger("Hovedmenu", "Top", 20);
        // A new key goes right after the last key line of its section, here "Ukendt=behold". The
        // line without an equals sign, the blank line and the comment above [Stamkort] stay below
        // it.
        ini.writeInteger("HOVEDMENU", "Højde", 510);
        ini.writeBool("Stamkort", "AutoTilpasBilledeID", true);
        ini.writeBool("Stamkort", "Checked1", false);
        // The file has no [Database], so the section is added at the end, after a blank line.
        ini.writeString("Database", "Navn", "/data/ny.fdb");
        QString error;
        QVERIFY2(ini.save(&error), qPrintable(error));

        QCOMPARE(QString::fromUtf8(contents(path)), QString("; Mandrol\n"
                                                            "[Hovedmenu]\n"
                                                            "top=20\n"
                                                            "Ukendt=behold\n"
                                                            "Højde=510\n"
                                                            "en linje uden lighedstegn\n"
                                                            "\n"
                                                            "; om Stamkort\n"
                                                            "[Stamkort]\n"
                                                            "Top=1\n"
                                                            "AutoTilpasBilledeID=1\n"
                                                            "Checked1=0\n"
                                                            "[Fremmed]\n"
                                                            "Nøgle=værdi\n"
                                                            "\n"
                                                            "[Database]\n"
                                                            "Navn=/data/ny.fdb\n"));
        QCOMPARE(IniFile(path).readInteger("hovedmenu", "TOP", 0), 20);
    }

    // Each line-break character becomes one space: "\n" gives one and "\r\n" gives two, hence the
    // two spaces before Navn. Written as it stands, the value would add a [Database] section to
    // the file.
    void valueWithLineBreakStaysOneLine()
    {
        const QString path = writeFile({});
        IniFile ini(path);
        ini.writeString("Stamkort", "Kolonne1", "Email\n[Database]\r\nNavn=x");
        QVERIFY(ini.save());
        const IniFile reread(path);
        QCOMPARE(reread.readString("Stamkort", "Kolonne1"), QString("Email [Database]  Navn=x"));
        QVERIFY(!reread.sectionExists("Database"));
    }

    // The section is named in another case than in the file. One section before it and one after
    // it are read back to show that only its own lines went.
    void eraseSectionKeepsTheOthers()
    {
        const QString path = writeFile(Sample);
        IniFile ini(path);
        ini.eraseSection("STAMKORT");
        QVERIFY(ini.save());
        const IniFile reread(path);
        QVERIFY(!reread.sectionExists("Stamkort"));
        QCOMPARE(reread.readString("Database", "Navn"), QString("/data/mandrol.fdb"));
        QCOMPARE(reread.readString("Andet", "Kolonne1"), QString("Email"));
    }

    // A missing file is no load error, unlike one that exists but cannot be read, so reads give
    // the default and save may create it. The first section of an empty file gets no blank line
    // above it.
    void missingFileIsEmptyAndSaveCreatesIt()
    {
        const QString path = m_dir.filePath("ny.ini");
        IniFile ini(path);
        QVERIFY(ini.loadError().isEmpty());
        QVERIFY(!ini.sectionExists("Database"));
        QCOMPARE(ini.readString("Database", "Navn", "x"), QString("x"));
        ini.writeString("Database", "Navn", "/data/mandrol.fdb");
        QVERIFY(ini.save());
        QCOMPARE(contents(path), QByteArray("[Database]\nNavn=/data/mandrol.fdb\n"));
    }

    void unwritableFileIsReported()
    {
        // The folder "mangler" is not made, so the file cannot be created. Save reports that with
        // the path in the message and does not make the folder itself.
        const QString path = m_dir.filePath("mangler/MANDROL.ini");
        IniFile ini(path);
        ini.writeInteger("Hovedmenu", "Top", 1);
        QString error;
        QVERIFY(!ini.save(&error));
        QVERIFY2(error.contains("kan ikke gemmes") && error.contains(path), qPrintable(error));
        QVERIFY(!QFile::exists(path));
    }

    // A save that does not fit on the drive keeps the file as it was, and says so.
    void fullDriveKeepsTheFileAsItWas()
    {
        mandrol::test::ScratchDrive drive;
        if (!drive.unavailableReason().isEmpty())
            QSKIP(qPrintable(drive.unavailableReason()));
        const QString path = drive.path() + "/MANDROL.ini";
        IniFile ini(path);
        // The first save needs free space, so it comes before the drive is filled. It leaves a
        // good file that the failing save could damage.
        ini.writeString("Database", "Navn", "/data/mandrol.fdb");
        QVERIFY(ini.save());
        QVERIFY(drive.fill());
        ini.writeString("Stamkort", "Kolonne1", QString(8000, 'x'));
        QString error;
        QVERIFY(!ini.save(&error));
        QVERIFY2(error.contains("kan ikke gemmes") && error.contains(path), qPrintable(error));
        // The file still holds the first text exactly, with neither a cut-off version nor part of
        // the new section.
        QCOMPARE(contents(path), QByteArray("[Database]\nNavn=/data/mandrol.fdb\n"));
    }

    // Saving what could not be read would wipe the file.
    void unreadableFileIsNotOverwritten()
    {
        // A folder under the file's name exists but cannot be read as a file, which gives a load
        // error.
        const QString path = m_dir.filePath("en-mappe.ini");
        QVERIFY(QDir().mkpath(path));
        IniFile ini(path);
        QVERIFY(!ini.loadError().isEmpty());
        ini.writeInteger("Hovedmenu", "Top", 1);
        QString error;
        QVERIFY(!ini.save(&error));
        // The message speaks of reading, not of saving as for a failed write: save refuses because
        // of the earlier load error.
        QVERIFY2(error.contains("kan ikke læses"), qPrintable(error));
        QVERIFY(QFileInfo(path).isDir());
    }
};

MANDROL_TEST(IniFileTest)
#include "IniFileTest.moc"
