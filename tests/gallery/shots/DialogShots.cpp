#include "Stage.h"

#include "dbopdat/TForm1.h"
#include "ui/JobWaitDialog.h"
#include "ui/SizeRule.h"

#include <QLineEdit>
#include <QWidget>

using namespace mandrol;
using namespace mandrol::gallery;

// The modal windows of the main window's commands, and the update tool.
MANDROL_SHOTS(d_dialogs)
{
    if (auto settings = stage.showModal(QStringLiteral("TfmINDSTILLINGER"))) {
        // The gallery's database lies in a temporary folder; the guide shows where a database
        // made at the first start lies on an office's PC.
        if (auto* location = settings->findChild<QLineEdit*>(QStringLiteral("edMANDROLDB")))
            location->setText(QStringLiteral("/home/kontor/.local/share/mandrol/mandrol.fdb"));
        Stage::captureTabs(*settings, QStringLiteral("settings"), *settings,
                           SizeRule::scaled(QSize(474, 354)), capture);
    }
    if (auto calculation = stage.showModal(QStringLiteral("TfmBeregnEnkadrering")))
        capture(QStringLiteral("enkadrering-TfmBeregnEnkadrering"), *calculation,
                SizeRule::scaled(QSize(392, 220)));
    // A bulk job's wait for another workstation, four seconds in.
    if (auto calculation = stage.showModal(QStringLiteral("TfmBeregnEnkadrering"))) {
        JobWaitDialog wait(calculation.get(), calculation->windowTitle());
        wait.waiting()(std::chrono::seconds(4));
        Stage::settle();
        capture(QStringLiteral("enkadrering-JobWaitDialog"), wait,
                SizeRule::scaled(QSize(340, 120)));
    }
    // Its messages would wait for an answer; the picture needs none.
    TForm1 dbopdat(DbopdatDialogs{[](QMessageBox::Icon, const QString&, const QString&,
                                     QMessageBox::StandardButtons) { return QMessageBox::Ok; },
                                  [](QWidget*) { return QString(); }});
    dbopdat.show();
    Stage::settle();
    capture(QStringLiteral("dbopdat-TForm1"), dbopdat, SizeRule::scaled(QSize(426, 293)));
}
