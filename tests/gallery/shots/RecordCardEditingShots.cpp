#include "Stage.h"

#include "data/Dataset.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmADRKORT.h"
#include "recordcard/TfmSTAMKORT.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"

#include <QAction>
#include <QDate>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

using namespace mandrol;
using namespace mandrol::gallery;

namespace
{

constexpr int DetailsTab = 1;
constexpr int ServiceTab = 2;

// Moves the card to the first member with service records.
void findMemberWithService(TfmSTAMKORT& card)
{
    Dataset& members = card.tables().members();
    const Dataset& service = *card.tables().table(QStringLiteral("TJENUDN"));
    members.first();
    while (service.isEmpty() && !members.atLast())
        card.Nste1->trigger();
}

} // namespace

// The record card while a member is entered and while a service record is edited, the map of
// the member's address and the warning of service records that do not follow each other.
MANDROL_SHOTS(c_recordcard_editing)
{
    QMdiSubWindow* frame = stage.openChild(QStringLiteral("TfmSTAMKORT"));
    frame->showMaximized();
    Stage::settle();
    auto* card = qobject_cast<TfmSTAMKORT*>(frame->widget());
    card->PageControl1->setCurrentIndex(DetailsTab);
    card->BitBtnOPRET->click();
    Stage::settle();
    capture(QStringLiteral("recordcard-editing-tab2-inserting"), *frame, {});
    card->BitBtnSLET->click();

    card->PageControl1->setCurrentIndex(ServiceTab);
    findMemberWithService(*card);
    Dataset& service = *card->tables().table(QStringLiteral("TJENUDN"));
    service.edit();
    Stage::settle();
    capture(QStringLiteral("recordcard-editing-tab3-editing"), *frame, {});
    card->BitBtnSLET->click();

    TfmADRKORT& map = TfmADRKORT::instance();
    map.setPersonId(card->tables().members().value(QStringLiteral("PERSONID")));
    map.show();
    Stage::settle();
    capture(QStringLiteral("recordcard-TfmADRKORT"), map, SizeRule::scaled(TfmADRKORT::DesignSize));
    map.BitBtnLUK->click();

    // A record long after the others: the save warns, and the warning is shown as the box.
    card->BitBtnOPRET->click();
    service.setValue(QStringLiteral("TJENUDNFRA"), QDate(2099, 1, 1).startOfDay());
    card->BitBtnGEM->click();
    const Message shown = stage.data().responder().last();
    QMessageBox warning(shown.icon, shown.title, shown.text, shown.buttons);
    warning.show();
    Stage::settle();
    capture(QStringLiteral("recordcard-editing-service-warning"), warning, {});
    warning.close();
    stage.closeAllChildren();
}
