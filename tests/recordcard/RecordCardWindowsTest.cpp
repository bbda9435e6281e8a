/*
 * Opens record cards through the main window's own command and checks that a second trigger adds a
 * card instead of reusing the first, and that closing them all leaves none counted as open.
 */
#include "SmallCompany.h"
#include "common/Components.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "recordcard/RecordCardWindows.h"
#include "recordcard/TfmANDENSOG.h"
#include "recordcard/TfmSTAMKORT.h"
#include "shell/Session.h"
#include "shell/TfmMAINMENU.h"
#include "shell/WaitPanel.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace mandrol;

// The record card as the main window opens it.
class RecordCardWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void eachCommandOpensAnotherCard()
    {
        Session::start("TEST", UserRights::FuldAdgang);
        test::TestDataModule module;
        test::SmallCompany company(module.transaction());
        // Comes before the main window is asked for windows by class name, as in createCompanion()
        // below.
        registerRecordCardWindows();
        TfmMAINMENU window;
        window.show();
        window.createCompanion("TfmANDENSOG");
        QCOMPARE(static_cast<QWidget*>(&TfmANDENSOG::instance()), window.companion("TfmANDENSOG"));

        test::component<QAction>(window, "Stamkort")->trigger();
        test::component<QAction>(window, "Stamkort")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(window.openWindowCount("TfmSTAMKORT"), 2);
        QVERIFY(window.isRecordCardOpen());
        QVERIFY(test::component<WaitPanel>(window, "pnVENT")->isHidden());

        // subWindowList() returns its own list, so cards can close while the loop runs.
        for (QMdiSubWindow* frame : test::component<QMdiArea>(window, "mdiArea")->subWindowList())
            test::component<QPushButton>(*frame, "BitBtnLUK")->click();
        // Runs pending deleteLater() requests now; a plain processEvents() call may leave them
        // waiting, and the closed cards could still be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window.isRecordCardOpen());
    }
};

MANDROL_TEST(RecordCardWindowsTest)
#include "RecordCardWindowsTest.moc"
