#include "Stage.h"

#include "import/TfmIMPEXCEL.h"
#include "shell/TfmMAINMENU.h"
#include "ui/FileDialogService.h"
#include "ui/MessageService.h"

#include "ui/SizeRule.h"
#include <QMessageBox>

#include <QPushButton>

using namespace mandrol;
using namespace mandrol::gallery;

// The DeMars import: before a file is chosen, with a file chosen, and its closing message.
MANDROL_SHOTS(e_import)
{
    stage.closeAllChildren(); // the import is not offered while a record card is open
    auto dialog = stage.showModal(QStringLiteral("TfmIMPEXCEL"));
    if (!dialog)
        return;
    const QSize designSize = SizeRule::scaled(TfmIMPEXCEL::DesignSize);
    capture(QStringLiteral("import-TfmIMPEXCEL"), *dialog, designSize);

    FileDialogService::setResponder([](const FileDialogRequest&) {
        return QStringLiteral(MANDROL_SOURCE_DIR "/tests/import/workbooks/personer.xlsx");
    });
    dialog->findChild<QPushButton*>(QStringLiteral("sbOPEN"))->click();
    FileDialogService::setResponder({});
    Stage::settle();
    capture(QStringLiteral("import-TfmIMPEXCEL-fil"), *dialog, designSize);

    // The stage answers the closing message; it is shown here as the program shows it.
    dialog->findChild<QPushButton*>(QStringLiteral("BitBtnIMPORT"))->click();
    const Message message = stage.data().responder().last();
    QMessageBox box(message.icon, message.title, message.text, message.buttons,
                    &stage.mainWindow());
    box.show();
    Stage::settle();
    capture(QStringLiteral("import-besked"), box, QSize());
}
