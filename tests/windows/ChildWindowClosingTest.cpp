/*
 * Opens child windows in a real main window and closes them by button, context menu and Ctrl+F4.
 * Each way must remove the whole window with a single close event, take it off the window menu and
 * raise no warning about ambiguous shortcuts. One stage serves all the tests, so each has to leave
 * the work area empty for the next. A message handler collects Qt's warnings along the way, and
 * the last test follows the maximised state of the record card through closing and reopening.
 */
#include "common/Components.h"
#include "common/TestRunner.h"
#include "gallery/shots/Stage.h"

#include "data/ConfigFile.h"
#include "recordcard/TfmSTAMKORT.h"
#include "shell/TfmMAINMENU.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace mandrol;

namespace
{

// Global because Qt's message handler is a plain function pointer and cannot carry an object with
// it.
QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
    // Warnings are only copied; each message still goes on to the handler that was there before.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Counts the close events a window receives.
class CloseCounter : public QObject
{
public:
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        // Lets the event continue to the window, so that counting does not stop the closing.
        return false;
    }
};

enum class Way { Button, ContextMenu, Key };

} // namespace

// The declaration must stand outside any namespace, which is why the unnamed one is closed before
// it and opened again after.
Q_DECLARE_METATYPE(Way)

namespace
{

QAction* closeCommand(QWidget& window)
{
    // A menu text may carry its shortcut after a tab, so "&Luk\tCtrl+F4" is cut down to "&Luk"
    // before comparing.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QStringLiteral("&Luk"))
            return action;
    return nullptr;
}

} // namespace

class ChildWindowClosingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<gallery::Stage> m_stage;

    QMdiArea& area() { return *test::component<QMdiArea>(m_stage->mainWindow(), "mdiArea"); }

    // The entries below the window commands of "&Vindue": the open child windows.
    int windowListEntries()
    {
        QMenu* windows = test::component<QMenu>(m_stage->mainWindow(), "mnuVINDUE");
        // Sent by hand so that the menu can bring its entries up to date without being opened.
        emit windows->aboutToShow();
        int entries = 0;
        // Counts texts that begin like "&1": the digit after the ampersand tells an open window
        // from a command such as "&Luk".
        for (QAction* action : windows->actions())
            entries +=
                action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit();
        return entries;
    }

private slots:
    void initTestCase()
    {
        g_previousHandler = qInstallMessageHandler(keepWarnings);
        m_stage = std::make_unique<gallery::Stage>();
        QApplication::setActiveWindow(&m_stage->mainWindow());
    }

    void cleanupTestCase()
    {
        // The stage goes first, while the handler is still in place.
        m_stage.reset();
        qInstallMessageHandler(g_previousHandler);
    }

    void closesTheWholeWindowOnce_data()
    {
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<Way>("way");
        const QStringList windows{
            "TfmAFDELINGER", "TfmBEFOJELSER", "TfmDEKOKODER", "TfmENHEDER",    "TfmENKADRERING",
            "TfmFAGGRP",     "TfmFUNKKODE",   "TfmGRADER",    "TfmHJVG",       "TfmMARKKODE",
            "TfmPOSTNR",     "TfmDUELIGTEGN", "TfmUDDTITLER", "TfmUDRUSTNING", "TfmVABEN",
            "TfmBRUGERE",    "TfmSTAMKORT"};
        // Seventeen windows closed in three ways give 51 rows.
        for (const QString& window : windows) {
            QTest::newRow(qPrintable(window + " &Luk")) << window << Way::Button;
            QTest::newRow(qPrintable(window + " context menu")) << window << Way::ContextMenu;
            QTest::newRow(qPrintable(window + " Ctrl+F4")) << window << Way::Key;
        }
    }

    void closesTheWholeWindowOnce()
    {
        QFETCH(QString, windowClass);
        QFETCH(Way, way);
        // Drops what earlier windows left behind, so the check at the end concerns this one only.
        g_warnings.clear();
        QMdiSubWindow* frame = m_stage->openChild(windowClass);
        QVERIFY(frame);
        QWidget* window = frame->widget();
        CloseCounter counter;
        // Watches the window inside the frame, not the frame, so a close that reaches the window
        // twice shows up as 2.
        window->installEventFilter(&counter);
        // Exactly one also shows that the row before left nothing open.
        QCOMPARE(windowListEntries(), 1);
        switch (way) {
        case Way::Button:
            window->findChild<QPushButton*>(QStringLiteral("BitBtnLUK"))->click();
            break;
        case Way::ContextMenu:
            QVERIFY(closeCommand(*window));
            closeCommand(*window)->trigger();
            break;
        case Way::Key:
            // A shortcut is matched only in the active window, so the main window is activated
            // before the key is sent.
            QApplication::setActiveWindow(&m_stage->mainWindow());
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                            Qt::Key_F4, Qt::ControlModifier);
            break;
        }
        // Closing may leave events behind, and these must be handled before the windows are
        // counted.
        m_stage->settle();
        QCOMPARE(area().subWindowList().size(), 0);
        QCOMPARE(counter.closes, 1);
        QCOMPARE(windowListEntries(), 0);
        // When two enabled actions share a shortcut, Qt warns that it is ambiguous and triggers
        // neither in the usual way, so the warning matters even if the window did close.
        QVERIFY2(g_warnings.filter(QStringLiteral("Ambiguous")).isEmpty(),
                 qPrintable(g_warnings.join('\n')));
    }

    void recordCardStaysMaximisedWhenAnotherWindowIsActivated()
    {
        QMdiSubWindow* card = m_stage->openChild(QStringLiteral("TfmSTAMKORT"));
        card->showMaximized();
        m_stage->settle();
        QVERIFY(card->isMaximized());
        m_stage->openChild(QStringLiteral("TfmAFDELINGER"));
        QVERIFY(area().activeSubWindow() != card);
        QVERIFY(!card->isMaximized()); // the work area maximises the active window only
        // The card is closed while it is not maximised, because another window is active. What is
        // stored must still be the state it had when it was last active itself.
        test::component<QPushButton>(*card, "BitBtnLUK")->click();
        m_stage->settle();
        // The default is empty, so a missing entry fails the comparison instead of passing for an
        // answer.
        QCOMPARE(ConfigFile().ini().readString(QStringLiteral("Stamkort"),
                                               QStringLiteral("Maximized"), QString()),
                 QStringLiteral("True"));
        m_stage->closeAllChildren();
        // Reopened after everything was closed, the card can only have its state from what was
        // stored.
        QVERIFY(m_stage->openChild(QStringLiteral("TfmSTAMKORT"))->isMaximized());
        m_stage->closeAllChildren();
    }
};

MANDROL_TEST(ChildWindowClosingTest)
#include "ChildWindowClosingTest.moc"
