/*
 * Drives the deadline window through the main window, on a company laid out around the database's
 * own today, and checks what it lists, prints, exports and remembers. One login in initTestCase
 * serves all tests, so the session, the database, the ini file and the output folder are shared,
 * and a test that changes the session or the period has to put it back. Tests open the list, find
 * its controls by object name and compare with its model or with expectedLines(), which asks
 * DeadlineQuery directly. cleanup() closes the windows and forgets the messages between tests.
 */
#include "DeadlineCompany.h"
#include "common/CardTabs.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "gallery/shots/Stage.h"

#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/fb/Statement.h"
#include "frister/DeadlineModel.h"
#include "frister/DeadlineNotice.h"
#include "frister/DeadlineQuery.h"
#include "frister/TfmFRISTER.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmSTAMKORT.h"
#include "shell/MainStatusBar.h"
#include "shell/Session.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "ui/FileDialogService.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;
using gallery::Stage;

// The window as the office meets it: logged in on the deadline company, opened from the
// status bar's line and the menu, worked with the keyboard and printed to real files.
class TfmFRISTERTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Kept for the whole run, because a test asks it for a member's id.
    std::unique_ptr<test::DeadlineCompany> m_company;
    std::unique_ptr<TfmLOGIN> m_login;
    std::unique_ptr<TfmMAINMENU> m_main;
    // Receives the printed PDF and the exported file, and is removed with the test object.
    QTemporaryDir m_dir;

    // Null when the window that ends up active is not the deadline list, so callers check the
    // result before using it.
    TfmFRISTER* openList()
    {
        m_main->openWindow(QStringLiteral("TfmFRISTER"));
        Stage::settle();
        return activeWindow<TfmFRISTER>();
    }

    // Null both when no child window is active and when the active one is of another type.
    template <typename Window> Window* activeWindow() const
    {
        QMdiSubWindow* frame = test::component<QMdiArea>(*m_main, "mdiArea")->activeSubWindow();
        return frame ? qobject_cast<Window*>(frame->widget()) : nullptr;
    }

    // What the window and the login line must show: the list as of the database's today.
    QList<Deadline> expectedLines() const
    {
        // Only today is set. The rest stays at the defaults, which must match what a newly opened
        // window uses, or the row counts would differ.
        DeadlineCriteria criteria;
        criteria.today = DeadlineQuery::databaseToday(m_module->transaction());
        return DeadlineQuery(m_module->transaction(), criteria).read();
    }

    // Compares whole texts, with the ampersand and the dots, and returns null when the menu or the
    // command is not found.
    QAction* menuCommand(const QString& menu, const QString& caption) const
    {
        for (QAction* entry : m_main->menuBar()->actions())
            if (entry->text() == menu)
                for (QAction* item : entry->menu()->actions())
                    if (item->text() == caption)
                        return item;
        return nullptr;
    }

private slots:
    // The company has to be in place before the login, because logging in puts up the status bar
    // line that the first test reads.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_module = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::DeadlineCompany>(
            m_module->transaction(), DeadlineQuery::databaseToday(m_module->transaction()));
        Stage::registerWindows();
        m_main = std::make_unique<TfmMAINMENU>();
        m_login = std::make_unique<TfmLOGIN>();
        Stage::logIn(*m_main, *m_login);
        // Wide enough for the status bar's line beside its panels.
        m_main->showNormal();
        m_main->resize(1600, 900);
        Stage::settle();
    }

    // QTest calls this after every test. Clearing the responder matters because tests look at its
    // shown and last messages, and one left over would be taken for their own.
    void cleanup()
    {
        test::component<QMdiArea>(*m_main, "mdiArea")->closeAllSubWindows();
        Stage::settle();
        m_module->responder().clear();
    }

    // The windows go before the company and the database they work on.
    void cleanupTestCase()
    {
        m_main.reset();
        m_login.reset();
        m_company.reset();
        m_module.reset();
    }

    void loginLineOpensTheList()
    {
        const QList<Deadline> expected = expectedLines();
        // 60 is the default period in days, the same that expectedLines() reads with.
        const QString line = DeadlineNotice::text(expected, 60);
        // The comma after the overdue part shows that the company gives both halves of the line,
        // overdue and coming.
        QVERIFY(line.contains(QStringLiteral("frister overskredet, ")));
        QLabel* notice = test::component<MainStatusBar>(*m_main, "StatusBar1")->notice();
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().contains(line), qPrintable(notice->text()));
        QVERIFY(m_module->responder().shown().isEmpty()); // no box to click away
        emit notice->linkActivated(QStringLiteral("frister"));
        Stage::settle();
        const TfmFRISTER* list = activeWindow<TfmFRISTER>();
        QVERIFY(list);
        const DeadlineModel& lines = list->model();
        // Has to hold before the loop, which uses the model's row number as index into the
        // expected list.
        QCOMPARE(lines.rowCount(), int(expected.size()));
        for (int row = 0; row < lines.rowCount(); ++row) {
            // A colour set on the days cell is the mark of an overdue line. The other rows must
            // have none, not just a different one.
            const bool marked =
                lines.index(row, DeadlineModel::DaysLeft).data(Qt::ForegroundRole).isValid();
            QCOMPARE(marked, expected[row].overdue);
            QCOMPARE(lines.line(row).what, expected[row].what);
        }
        QVERIFY(lines.line(0).overdue);
    }

    void lineIsQuietForLevelTwoAndWhenNothingIsDue()
    {
        QLabel* notice = test::component<MainStatusBar>(*m_main, "StatusBar1")->notice();
        Session::start(QStringLiteral("LAESER"), 2);
        // The login has already put up a line, so it is emptied first. Otherwise the check could
        // not tell an old line from a new one.
        test::component<MainStatusBar>(*m_main, "StatusBar1")->showNotice(QString(), {});
        DeadlineNotice::showAtLogin(*m_main);
        QVERIFY(!notice->isVisible());
        // Shows that the line comes back for level 0, and leaves the session as the later tests
        // need it.
        Session::start(QStringLiteral("SYSADM"), 0);
        DeadlineNotice::showAtLogin(*m_main);
        QVERIFY(notice->isVisible());
    }

    void menuCommandWithCtrlF()
    {
        QAction* command =
            menuCommand(QStringLiteral("&Udskrifter"), QStringLiteral("&Frister..."));
        QVERIFY(command);
        // Checked before the trigger, since a disabled action would do nothing when triggered.
        QVERIFY(command->isEnabled());
        QCOMPARE(command->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        command->trigger();
        Stage::settle();
        QVERIFY(activeWindow<TfmFRISTER>());
    }

    void enterOpensTheRecordCardOnTheDatesTab()
    {
        TfmFRISTER* list = openList();
        QVERIFY(list);
        // Two members have a badge due. The unit pattern 2% typed next leaves one, the member
        // whose card must open.
        test::component<QComboBox>(*list, "cboxFRIST")->setCurrentText(QStringLiteral("Årstegn"));
        QCOMPARE(list->model().rowCount(), 2);
        QTest::keyClicks(test::component<QLineEdit>(*list, "edENHED"), QStringLiteral("2%"));
        // Waits, since the list need not have been read again when the last key is handled.
        QTRY_COMPARE(list->model().rowCount(), 1);
        // The key goes to the table and acts on its current row, so both focus and row are set
        // first.
        test::component<QTableView>(*list, "grdFRISTER")->setFocus();
        test::component<QTableView>(*list, "grdFRISTER")
            ->setCurrentIndex(list->model().index(0, 0));
        QTest::keyClick(test::component<QTableView>(*list, "grdFRISTER"), Qt::Key_Return);
        Stage::settle();
        TfmSTAMKORT* card = activeWindow<TfmSTAMKORT>();
        QVERIFY(card);
        QTRY_COMPARE(card->tables().members().value(QStringLiteral("PERSONID")).toInt(),
                     m_company->bent());
        QCOMPARE(test::cardTabs(*card)->currentIndex(), test::tabOf(QStringLiteral("DEKO")));
    }

    void printsToARealPdf()
    {
        TfmFRISTER* list = openList();
        QVERIFY(list);
        const QString pdf = m_dir.filePath(QStringLiteral("frister.pdf"));
        // Answers the file dialog with the path, as no user is there to choose. It is taken away
        // right after the click because it refers to a local variable.
        FileDialogService::setResponder([&](const FileDialogRequest&) { return pdf; });
        QTest::mouseClick(test::component<QPushButton>(*list, "BitBtnPDF"), Qt::LeftButton);
        FileDialogService::setResponder({});
        QProcess text;
        // The pdftotext program must be installed. The dash sends the text to standard output, and
        // the layout option keeps the columns of a line together.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const char* expected :
             {"FRISTER", "Til og med", "Bent Berg", "Ingen kontrol registreret", "Overskredet",
              "25-års tegn", "Ugyldig udløbsdato"})
            QVERIFY2(printed.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(
            printed.contains(QStringLiteral("Antal frister: %1").arg(list->model().rowCount())));
    }

    void exportsInTheSettingsFormat()
    {
        // Sets the export folder and type in the settings row, whether or not the row exists. This
        // comes before the list is opened and the export run.
        fb::Statement(m_module->transaction(),
                      "UPDATE OR INSERT INTO INDSTILLINGER (INDSTILLINGID, EKSPORTMAPPE, "
                      "EKSPORTTYPE) VALUES (1, ?, 'CSV') MATCHING (INDSTILLINGID)")
            .execute({m_dir.path() + QLatin1Char('/')});
        TfmFRISTER* list = openList();
        QVERIFY(list);
        QTest::mouseClick(test::component<QPushButton>(*list, "BitBtnEKSPORT"), Qt::LeftButton);
        QFile file(m_dir.filePath(QStringLiteral("FRISTER.CSV")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString content = QString::fromUtf8(file.readAll());
        QVERIFY(content.contains(QStringLiteral("NAVN")));
        QVERIFY(content.contains(QStringLiteral("Bent Berg")));
        // The responder has taken the closing message, so no box waits for an answer.
        QVERIFY(
            m_module->responder().last().text.startsWith(QStringLiteral("Data er gemt i filen")));
    }

    void periodIsKeptForTheWorkstation()
    {
        TfmFRISTER* list = openList();
        QVERIFY(list);
        QCOMPARE(test::component<QSpinBox>(*list, "sePERIODE")->value(), 60);
        const int lines = list->model().rowCount();
        test::component<QSpinBox>(*list, "sePERIODE")->setValue(0);
        QTRY_VERIFY(list->model().rowCount() < lines);
        // Undated lines stay whatever the period is, so only dated ones are held to day 0 or
        // earlier.
        for (const Deadline& line : list->model().lines())
            QVERIFY(!line.date.isValid() || line.daysLeft <= 0);
        // Closes the window in the middle of the test, so that the next one has to take its period
        // from the ini file.
        cleanup();
        // The fallback of -1 tells a missing entry from a stored 0.
        QCOMPARE(IniFile(m_module->iniPath()).readInteger("Frister", "Periode", -1), 0);
        list = openList();
        QCOMPARE(test::component<QSpinBox>(*list, "sePERIODE")->value(), 0);
        // Puts the default back, as the ini file is shared with the other tests.
        test::component<QSpinBox>(*list, "sePERIODE")->setValue(60);
    }
};

MANDROL_TEST(TfmFRISTERTest)
#include "TfmFRISTERTest.moc"
