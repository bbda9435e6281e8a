#include "ShellFixture.h"
#include "common/Components.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/IniFile.h"
#include "data/UserSettings.h"
#include "data/fb/Statement.h"
#include "shell/GuideBrowser.h"
#include "shell/MainStatusBar.h"
#include "shell/Pictures.h"
#include "shell/Session.h"
#include "shell/TfmHJAELP.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "shell/UserGuide.h"
#include "shell/WaitPanel.h"
#include "shell/WindowRegistry.h"
#include "ui/SizeRule.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <stdexcept>

using namespace mandrol;

namespace mandrol::test
{

// Stand-ins for windows other parts of the program build; the main window only knows them by
// their class name.
class TfmSTAMKORT : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// The ordinary child window of the tests. Opening TfmSTAMKORT would also bring up the wait panel
// and block the calculation.
class TfmAFDELINGER : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// A modal window that records how it was opened and closes at once.
class ModalProbe : public QDialog
{
    Q_OBJECT

public:
    // Kept outside the dialog so that it can be read after the dialog has ended. opened counts up
    // over all openings until a test assigns an empty record, while title and reportKey hold those
    // of the latest one.
    struct Record {
        int opened = 0;
        QString title;
        QString reportKey;
    };

    // Keeps a reference, so the record must outlive the dialog.
    ModalProbe(QWidget* parent, Record& record) : QDialog(parent), m_record(record) {}

    // Returns without showing anything or starting an event loop, so the command that opened the
    // dialog is finished as soon as trigger() returns. The title and the report key are read here
    // and not in the constructor, because the opener can set them only once the dialog exists.
    int exec() override
    {
        ++m_record.opened;
        m_record.title = windowTitle();
        m_record.reportKey = property("ReportKey").toString();
        return QDialog::Rejected;
    }

private:
    Record& m_record;
};

} // namespace mandrol::test

class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellFixture> m_fixture;
    // Shared by all logins, which works because the dialog empties its fields each time it is
    // shown.
    std::unique_ptr<TfmLOGIN> m_login;
    std::unique_ptr<TfmMAINMENU> m_window;
    // The factories registered in initTestCase hold references to these records, so the records
    // have to live as long as those factories can be called.
    test::ModalProbe::Record m_import, m_calculation, m_criteria;

    // The lambda refers to the caller's record itself, not to the parameter, so it remains valid
    // after this function returns.
    static void registerModal(const QString& windowClass, test::ModalProbe::Record& record)
    {
        WindowRegistry::add(windowClass, WindowRegistry::Kind::Modal, [&record](QWidget* parent) {
            return new test::ModalProbe(parent, record);
        });
    }

    // Failures throw, which QTest reports as a failed test.
    TfmMAINMENU& start(const QString& user, const QString& password)
    {
        // Destroys the old window before the new one is built. Assignment alone would build the
        // new one first, and for a moment two main windows would exist.
        m_window.reset();
        m_window = std::make_unique<TfmMAINMENU>();
        if (!test::ShellFixture::showMainWindow(*m_window, *m_login, user, password))
            throw std::runtime_error("the login failed");
        // Shortcuts such as Ctrl+O act only in the active window, so the tests that send keys
        // depend on this wait.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            throw std::runtime_error("the main window did not become active");
        return *m_window;
    }

    TfmMAINMENU& startAsAdministrator()
    {
        return start(QStringLiteral("SYSADM"), test::TestDataModule::firstAdminPassword());
    }

    // Looks in the current m_window, so start must have run first. The caption is given with its &
    // and dots, and the exception names it when no such item is found.
    QAction* item(const QString& menu, const QString& caption)
    {
        QAction* action = test::ShellFixture::menuItem(*m_window, menu, caption);
        if (!action)
            throw std::runtime_error("no menu item " + caption.toStdString());
        return action;
    }

    // Gives a new object at each call. Changes made in one reach the file, and so the next one,
    // only through save().
    IniFile ini() const { return IniFile(ConfigFile::pathInUse()); }

    // The text for Maximized is written as given, so that a test can store a spelling the program
    // itself does not write. The four numbers all differ, which makes any two swapped fields show:
    // position 40,30 and size 500 x 400.
    void writePlacement(const QString& maximized)
    {
        IniFile file = ini();
        file.writeInteger("Hovedmenu", "Top", 30);
        file.writeInteger("Hovedmenu", "Venstre", 40);
        file.writeInteger("Hovedmenu", "Højde", 400);
        file.writeInteger("Hovedmenu", "Bredde", 500);
        file.writeString("Hovedmenu", "Maximized", maximized);
        QVERIFY(file.save());
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<test::ShellFixture>(true);
        m_fixture->addUser(QStringLiteral("FULD"), QStringLiteral("Fuld-kode1"), 1);
        m_fixture->addUser(QStringLiteral("LÆSER"), QStringLiteral("Læser-kode1"), 2);
        m_fixture->addUser(QStringLiteral("SYVER"), QStringLiteral("Syver-kode1"), 7);
        // Commands whose window class has no registration are disabled, so these entries decide
        // which menu items commandsPerLevel finds enabled.
        registerModal(QStringLiteral("TfmIMPEXCEL"), m_import);
        registerModal(QStringLiteral("TfmBeregnEnkadrering"), m_calculation);
        registerModal(QStringLiteral("TfmKRITERIER"), m_criteria);
        WindowRegistry::add(QStringLiteral("TfmSTAMKORT"), WindowRegistry::Kind::Child,
                            [](QWidget* parent) { return new test::TfmSTAMKORT(parent); });
        WindowRegistry::add(QStringLiteral("TfmAFDELINGER"), WindowRegistry::Kind::Child,
                            [](QWidget* parent) { return new test::TfmAFDELINGER(parent); });
        m_login = std::make_unique<TfmLOGIN>();
    }

    void init()
    {
        m_fixture->responder().clear();
        IniFile file = ini();
        // Without this section the window starts maximised. The placement saved when an earlier
        // test closed its window would otherwise decide how this one begins.
        file.eraseSection("Hovedmenu");
        QVERIFY(file.save());
    }

    void cleanup()
    {
        // The window goes first, and with it the help window, which is its child. The hooks are
        // then cleared, because some tests install lambdas that refer to their own local
        // variables, and those are gone by now.
        m_window.reset();
        UserGuide::setIndexFinder({});
        UserGuide::setOpener({});
        UserGuide::setBrowserCheck({});
    }

    void cleanupTestCase()
    {
        // The dialog was built after the fixture and is freed before it, so it never outlives the
        // database it logs in to.
        m_login.reset();
        m_fixture.reset();
    }

    void loginSetsUserCaptionAndAuditUser()
    {
        // Typed in lower case, so the upper-case name expected below also shows that the window
        // takes the name from the dialog and not from the raw input.
        TfmMAINMENU& window = start(QStringLiteral("fuld"), QStringLiteral("Fuld-kode1"));
        QCOMPARE(window.property("LoggedInUser").toString(), QStringLiteral("FULD"));
        QCOMPARE(window.property("UserLevel").toInt(), 1);
        QCOMPARE(window.property("IniFileName").toString(), ConfigFile::pathInUse());
        QCOMPARE(window.windowTitle(), QStringLiteral("MandROL - VRK6215"));
        QVERIFY(window.isVisible());
        QVERIFY(m_fixture->responder().shown().isEmpty());
        // The context variable belongs to one database connection, so it has to be asked for
        // through the module's own transaction. Another connection would not have it.
        fb::Statement who(m_fixture->data().transaction(),
                          QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'MANDROL_USER') "
                                         "FROM RDB$DATABASE"));
        QCOMPARE(who.executeScalar().toString(), QStringLiteral("FULD"));
    }

    void failedLoginEndsBeforeTheWindowIsSeen()
    {
        m_window = std::make_unique<TfmMAINMENU>();
        // Calls the fixture directly, since start treats a refused login as an error and throws.
        QVERIFY(!test::ShellFixture::showMainWindow(*m_window, *m_login, "SYSADM", "forkert"));
        QVERIFY(!m_window->isVisible());
    }

    void commandsPerLevel_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("functionsAvailable");
        QTest::newRow("level 0") << "SYSADM" << test::TestDataModule::firstAdminPassword() << true;
        QTest::newRow("level 1") << "FULD"
                                 << "Fuld-kode1" << true;
        QTest::newRow("level 2") << "LÆSER"
                                 << "Læser-kode1" << false;
        // A level outside the known ones gets the rights of level 2, the most restricted, and not
        // those of an administrator.
        QTest::newRow("level 7 counts as 2") << "SYVER"
                                             << "Syver-kode1" << false;
    }

    void commandsPerLevel()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, functionsAvailable);
        start(user, password);
        const QString functions = QStringLiteral("&Funktioner");
        // Both windows are registered, so only the user's level can disable these two items.
        QCOMPARE(item(functions, "I&mport af data fra DeMars til Stamkort...")->isEnabled(),
                 functionsAvailable);
        QCOMPARE(item(functions, "&Beregning enkadrering...")->isEnabled(), functionsAvailable);
        // Registered windows every level may open.
        QVERIFY(item("&Filer", "&Stamkort...")->isEnabled());
        // The action of this name is checked beside the menu item, so that both ways to the record
        // card agree.
        QVERIFY(test::component<QAction>(*m_window, "Stamkort")->isEnabled());
        QVERIFY(item("&Referencer", "&Afdelinger...")->isEnabled());
        QVERIFY(item("&Udskrifter", "&Telefonliste...")->isEnabled());
        // Windows not built yet are shown but unavailable.
        QVERIFY(!item("&Referencer", "&Grader...")->isEnabled());
        // These two are off at levels 0 and 1 as well, although other items in the same menu are
        // on for them.
        QVERIFY(!item(functions, "Br&ugere...")->isEnabled());
        QVERIFY(!item(functions, "&Indstillinger...")->isEnabled());
        QVERIFY(item("&Filer", "Printer&opsætning...")->isEnabled());
        QVERIFY(item("&Hjælp", "&Om Mandrol...")->isEnabled());
        QVERIFY(item("&Hjælp", "&Brugervejledning")->isEnabled());
    }

    void placementRoundTrip_data()
    {
        QTest::addColumn<QString>("stored"); // empty: no section Hovedmenu
        QTest::addColumn<bool>("maximized");
        QTest::newRow("no section") << "" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("False") << "False" << false;
        // The comparison regards case: only the exact text "True" maximises. A missing section
        // gives a maximised window too, as the first row shows.
        QTest::newRow("true counts as not maximised") << "true" << false;
    }

    void placementRoundTrip()
    {
        QFETCH(QString, stored);
        QFETCH(bool, maximized);
        if (!stored.isEmpty())
            writePlacement(stored);
        TfmMAINMENU& window = startAsAdministrator();
        QCOMPARE(window.isMaximized(), maximized);
        // A maximised window gets its place from the screen, so exact numbers can be expected only
        // for the normal one.
        if (!maximized) {
            QCOMPARE(window.pos(), QPoint(40, 30));
            QCOMPARE(window.size(), QSize(500, 400));
        }
        // Taken before closing, from pos() and size() and not from geometry(), because pos()
        // includes the window frame and geometry() does not. With the stored values above it is
        // left 40, top 30, width 500 and height 400.
        const QRect closing(window.pos(), window.size());
        // Closing is what writes the placement, so the file must not be read before this.
        QVERIFY(window.close());

        const IniFile written = ini();
        // Only the two exact spellings are ever written, so a stored "true" comes back as "False".
        QCOMPARE(written.readString("Hovedmenu", "Maximized"),
                 maximized ? QStringLiteral("True") : QStringLiteral("False"));
        // The default of -1 makes a key that was not written fail the comparison.
        QCOMPARE(written.readInteger("Hovedmenu", "Top", -1), closing.top());
        QCOMPARE(written.readInteger("Hovedmenu", "Venstre", -1), closing.left());
        QCOMPARE(written.readInteger("Hovedmenu", "Højde", -1), closing.height());
        QCOMPARE(written.readInteger("Hovedmenu", "Bredde", -1), closing.width());
    }

    void anUnwritableConfigurationKeepsThePlacementInTheUsersOwnFile_data()
    {
        QTest::addColumn<bool>("ownWritable");
        QTest::newRow("own file writable") << true;
        QTest::newRow("neither writable") << false;
    }

    void anUnwritableConfigurationKeepsThePlacementInTheUsersOwnFile()
    {
        QFETCH(bool, ownWritable);
        // Started while the configuration is still in order, so that only the saving on close
        // meets the unwritable path.
        TfmMAINMENU& window = startAsAdministrator();
        QTemporaryDir home;
        const QByteArray inUse = qgetenv(ConfigFile::EnvironmentVariable);
        const QByteArray previousHome = qgetenv("HOME");
        qputenv(ConfigFile::EnvironmentVariable, "/nonexistent-folder/MANDROL.ini");
        // Under a plain file no folder can be made, not even by root.
        QFile plainFile(home.filePath("fil"));
        QVERIFY(plainFile.open(QIODevice::WriteOnly));
        // In the second row the home folder would lie beneath the plain file, as in .../fil/hjem,
        // so the user's own file cannot be written either.
        qputenv("HOME", (ownWritable ? home.path() : plainFile.fileName() + "/hjem").toUtf8());
        const bool closed = window.close();
        // The user's own path is asked for while HOME still points at the temporary folder. After
        // the restoring below it would name another file.
        const IniFile own(ConfigFile::ownPath());
        // Both variables are restored before the first check, because a failed check returns at
        // once and would leave the later tests with these paths.
        qputenv(ConfigFile::EnvironmentVariable, inUse);
        qputenv("HOME", previousHome);

        // The window closes in both rows: a placement that cannot be saved must not keep the user
        // in the program.
        QVERIFY(closed);
        QCOMPARE(own.readString("Hovedmenu", "Maximized"),
                 ownWritable ? QStringLiteral("True") : QString());
        // Falling back to the user's own file is silent. Only when that fails too does one message
        // appear.
        QCOMPARE(m_fixture->responder().shown().size(), ownWritable ? 0 : 1);
        if (!ownWritable)
            QCOMPARE(m_fixture->responder().last().title, QStringLiteral("MandROL"));
    }

    void resetSizeGivesNormalWindowAtTopLeft_data()
    {
        QTest::addColumn<double>("fontScale");
        QTest::newRow("default font") << 1.0;
        QTest::newRow("1.5 times") << 1.5;
    }

    // 800 x 600 at the design font, grown with the font so that the status bar shows all.
    void resetSizeGivesNormalWindowAtTopLeft()
    {
        QFETCH(double, fontScale);
        const QFont original = QApplication::font();
        QFont font = original;
        font.setPointSizeF(original.pointSizeF() * fontScale);
        QApplication::setFont(font);
        TfmMAINMENU& window = startAsAdministrator();
        // Init has erased the stored placement, so the window starts maximised and the command has
        // something to undo.
        QVERIFY(window.isMaximized());
        QCOMPARE(test::component<QMenu>(window, "PopupMenu1")->actions().size(), 1);
        QCOMPARE(test::component<QMenu>(window, "PopupMenu1")->actions().first()->text(),
                 QStringLiteral("&Nulstil vinduets størrelse"));
        test::component<QMenu>(window, "PopupMenu1")->actions().first()->trigger();
        // Worked out while the enlarged font is still set, since the result depends on the font.
        // After the next line it would give the size for the original one.
        const QSize converted = SizeRule::scaled(QSize(800, 600));
        QApplication::setFont(original);
        QVERIFY(!window.isMaximized());
        QCOMPARE(window.pos(), QPoint(0, 0));
        QCOMPARE(window.size(), converted);
        const QLabel* memory =
            test::component<MainStatusBar>(window, "StatusBar1")->panel(MainStatusBar::Memory);
        // The panels get their places when the event loop runs, so the geometry is read only after
        // the label is visible.
        QTRY_VERIFY(memory->isVisible());
        // The label's own coordinates start at its parent, so they are mapped to the window before
        // the two rectangles are compared. A label at x 700 with width 100 just fits in a window
        // of width 800.
        const QRect shown(memory->mapTo(&window, QPoint(0, 0)), memory->size());
        QVERIFY2(window.rect().contains(shown) && memory->width() > 0,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(window.width())
                                .arg(window.height())));
    }

    void childWindowsShowTheProgramsIcon()
    {
        TfmMAINMENU& window = startAsAdministrator();
        item("&Referencer", "&Afdelinger...")->trigger();
        // Icons have no comparison of their own, so both are drawn at 16 x 16 and compared as
        // images.
        const QImage own = Pictures::windowIcon().pixmap(16, 16).toImage();
        // Two empty images are equal, so without this check a missing icon on both sides would
        // pass.
        QVERIFY(!own.isNull());
        QCOMPARE(test::component<QMdiArea>(window, "mdiArea")->subWindowList().size(), 1);
        QCOMPARE(test::component<QMdiArea>(window, "mdiArea")
                     ->subWindowList()
                     .first()
                     ->windowIcon()
                     .pixmap(16, 16)
                     .toImage(),
                 own);
    }

    void childWindowsOpenAnewEachTime()
    {
        TfmMAINMENU& window = startAsAdministrator();
        item("&Referencer", "&Afdelinger...")->trigger();
        item("&Referencer", "&Afdelinger...")->trigger();
        // The window's own count and the list in the MDI area must agree, so both are checked.
        QCOMPARE(window.openWindowCount("TfmAFDELINGER"), 2);
        QCOMPARE(test::component<QMdiArea>(window, "mdiArea")->subWindowList().size(), 2);
        // Ctrl+F4 closes the active child only. The other one has to remain, so the count goes
        // from 2 to 1 and not to 0.
        QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier);
        QTRY_COMPARE(test::component<QMdiArea>(window, "mdiArea")->subWindowList().size(), 1);
    }

    void recordCardShowsWaitPanelAndBlocksCalculation()
    {
        TfmMAINMENU& window = startAsAdministrator();
        // Fetched once and used both while the record card is open and after it is closed, which
        // shows that the same command recovers.
        QAction* calculate = item("&Funktioner", "&Beregning enkadrering...");
        // The record is shared by the whole class, so it is emptied before openings are counted.
        m_calculation = {};
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
        QVERIFY(window.isRecordCardOpen());
        QVERIFY(test::component<WaitPanel>(window, "pnVENT")->isVisible());
        // Allows 2 pixels in all, horizontal and vertical added together, because halving odd
        // sizes can move each centre by one.
        QVERIFY((test::component<WaitPanel>(window, "pnVENT")->geometry().center() -
                 window.rect().center())
                    .manhattanLength() <= 2);
        QCOMPARE(test::component<WaitPanel>(window, "pnVENT")->label()->text(),
                 QStringLiteral("Åbner stamkort. Vent..."));
        QVERIFY(!test::component<WaitPanel>(window, "pnVENT")->progressBar()->isVisible());
        // Without a count the panel shows only its text. A count brings out the bar with that
        // number as its end, here 22.
        window.showWait(22);
        QVERIFY(test::component<WaitPanel>(window, "pnVENT")->progressBar()->isVisible());
        QCOMPARE(test::component<WaitPanel>(window, "pnVENT")->progressBar()->maximum(), 22);
        window.hideWait();

        // A disabled action ignores trigger(), so the message below also proves that the command
        // stays enabled and is refused only when it is used.
        calculate->trigger();
        QCOMPARE(m_calculation.opened, 0);
        QCOMPARE(m_fixture->responder().last().title, QStringLiteral("Beregning af enkadrering"));
        QCOMPARE(m_fixture->responder().last().text,
                 QStringLiteral("Der kan ikke beregnes enkadrering, når Stamkort er åbent."));
        QCOMPARE(m_fixture->responder().last().icon, QMessageBox::Critical);

        // Closing the card lifts the block. The card may disappear only when the event loop runs,
        // hence the repeated check before the command is tried again.
        test::component<QMdiArea>(window, "mdiArea")->closeAllSubWindows();
        QTRY_VERIFY(!window.isRecordCardOpen());
        calculate->trigger();
        QCOMPARE(m_calculation.opened, 1);
    }

    void reportCommandGivesCriteriaWindowItsReport()
    {
        startAsAdministrator();
        m_criteria = {};
        item("&Udskrifter", "&Våbenopbevaringskontrol...")->trigger();
        QCOMPARE(m_criteria.opened, 1);
        // The visible title and the key are separate values: the title keeps the report's normal
        // spelling after "Udskrift - ", while the key is all in upper case, Danish letters
        // included.
        QCOMPARE(m_criteria.title, QStringLiteral("Udskrift - Våbenopbevaringskontrol"));
        QCOMPARE(m_criteria.reportKey, QStringLiteral("VÅBENOPBEVARINGSKONTROL"));
    }

    void guideOpensFromTheHelpMenuAndF1_data()
    {
        QTest::addColumn<bool>("fromChildWindow");
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("menu item") << false << true;
        QTest::newRow("F1") << false << false;
        QTest::newRow("F1 in a child window") << true << false;
    }

    // In the program's own help window, whether the computer has a browser or not.
    void guideOpensFromTheHelpMenuAndF1()
    {
        QFETCH(bool, fromChildWindow);
        QFETCH(bool, byMenu);
        TfmMAINMENU& window = startAsAdministrator();
        QTemporaryDir guide;
        const QString index = guide.filePath(QStringLiteral("index.html"));
        QFile page(index);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>Brugervejledning til Mandrol</title></head>"
                   "<body><h1>Brugervejledning til Mandrol</h1></body></html>");
        // Closed before the guide is opened, so that the whole page is on disk when the help
        // window reads it.
        page.close();
        int handedToBrowser = 0;
        // Refers to the local variable, as the opener below does. cleanup takes both out again
        // once the test has returned.
        UserGuide::setIndexFinder([&index] { return index; });
        UserGuide::setBrowserCheck([] { return false; });
        UserGuide::setOpener([&handedToBrowser](const QUrl&) {
            ++handedToBrowser;
            return true;
        });
        QWidget* target = &window;
        if (fromChildWindow) {
            item("&Referencer", "&Afdelinger...")->trigger();
            // The widget inside the subwindow, not its frame, so the key press starts where a user
            // working in the child window would have the focus.
            target = test::component<QMdiArea>(window, "mdiArea")->activeSubWindow()->widget();
        }
        if (byMenu)
            item("&Hjælp", "&Brugervejledning")->trigger();
        else
            QTest::keyClick(target, Qt::Key_F1);
        TfmHJAELP* help = UserGuide::window();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(test::component<GuideBrowser>(*help, "tbSIDE")->source(),
                 QUrl::fromLocalFile(index));
        QCOMPARE(help->windowTitle(), QStringLiteral("Brugervejledning til Mandrol"));
        // With the browser check answering no, the page must be shown in the program's own window
        // and nothing handed on.
        QCOMPARE(handedToBrowser, 0);
        QVERIFY(m_fixture->responder().shown().isEmpty());
        // Asked for again, the open window comes to the front; no second one.
        item("&Hjælp", "&Brugervejledning")->trigger();
        QCOMPARE(UserGuide::window(), help);
        // The search covers what the main window owns, so it shows both that there is just one
        // help window and that it belongs to the main window.
        QCOMPARE(window.findChildren<TfmHJAELP*>().size(), 1);
    }

    void guideNotInstalledIsToldInDanish()
    {
        startAsAdministrator();
        // An empty path from the finder stands for a guide that is not installed. The command must
        // then give one message and open no window.
        UserGuide::setIndexFinder([] { return QString(); });
        item("&Hjælp", "&Brugervejledning")->trigger();
        QVERIFY(!UserGuide::window());
        QCOMPARE(m_fixture->responder().shown().size(), 1);
        const Message shown = m_fixture->responder().last();
        QCOMPARE(shown.title, QStringLiteral("Brugervejledning"));
        QCOMPARE(shown.icon, QMessageBox::Warning);
        QCOMPARE(shown.text, QStringLiteral("Brugervejledningen er ikke installeret på denne "
                                            "computer.\n\nBed den, der passer computerne, om at "
                                            "installere MandROL igen med brugervejledningen."));
    }

    void hintsGoToTheFirstPanel()
    {
        TfmMAINMENU& window = startAsAdministrator();
        QCOMPARE(test::component<QAction>(window, "Stamkort")->toolTip(),
                 QStringLiteral("Stamkort"));
        // Sends the window the same status text event as when the pointer rests on the command, so
        // no mouse movement is needed.
        test::component<QAction>(window, "Stamkort")->showStatusText(&window);
        QCOMPARE(test::component<MainStatusBar>(window, "StatusBar1")
                     ->panel(MainStatusBar::Hint)
                     ->text(),
                 QStringLiteral("Åbner stamkort"));
        // The second hint has to replace the first in the same panel, so a text left over from
        // "Stamkort" would be caught here.
        test::component<QAction>(window, "Arranger")->showStatusText(&window);
        QCOMPARE(test::component<MainStatusBar>(window, "StatusBar1")
                     ->panel(MainStatusBar::Hint)
                     ->text(),
                 QStringLiteral("Arranger"));
    }
};

// The generated meta-object code is included after the classes because they are declared in this
// source file and not in a header.
MANDROL_TEST(MainWindowTest)
#include "MainWindowTest.moc"
