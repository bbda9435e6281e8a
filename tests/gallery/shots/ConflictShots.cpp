/*
 * Builds a row conflict by hand, turns it into the program's own question and takes a picture of
 * it in a message box, so no second workstation is needed.
 */
#include "Stage.h"

#include "data/RowConflict.h"
#include "data/TdmMandrol.h"
#include "shell/TfmMAINMENU.h"
#include "ui/ConflictingSave.h"

#include <QAbstractButton>
#include <QMessageBox>

using namespace mandrol;
using namespace mandrol::gallery;

// The question when another workstation changed the row being saved.
MANDROL_SHOTS(f_conflict)
{
    const RowConflict conflict(
        *dmMandrol()->taINDSTILLINGER, QStringLiteral("ANNA"),
        QDateTime(QDate(2026, 3, 2), QTime(10, 14, 5)),
        {{QStringLiteral("STILLING"), QStringLiteral("Kok A"), QStringLiteral("Kok B"), false},
         {QStringLiteral("BEMAERKNING"), {}, {}, true}});
    const Message question = ConflictingSave::question(conflict);
    QMessageBox box(question.icon, question.title, question.text, question.buttons,
                    &stage.mainWindow());
    // The question brings its own captions, keyed by standard button, and they replace the
    // toolkit's.
    for (auto text = question.buttonTexts.cbegin(); text != question.buttonTexts.cend(); ++text)
        box.button(text.key())->setText(text.value());
    box.show();
    Stage::settle();
    capture(QStringLiteral("message-posten-aendret"), box, QSize());
}
