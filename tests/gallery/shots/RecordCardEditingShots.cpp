#include "Stage.h"
#include "common/CardTabs.h"
#include "common/Components.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/fb/Statement.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/TfmADRKORT.h"
#include "recordcard/TfmSTAMKORT.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace mandrol;
using namespace mandrol::gallery;

namespace
{

// Moves the card to the first member with service records.
void findMemberWithService(TfmSTAMKORT& card)
{
    Dataset& members = card.tables().members();
    const Dataset& service = *card.tables().table(QStringLiteral("TJENUDN"));
    members.first();
    while (service.isEmpty() && !members.atLast())
        test::component<QAction>(card, "Nste1")->trigger();
}

// A map of the member's street as an office saves one from a map site: the sample company has
// none, and an empty frame tells the guide's reader nothing.
QByteArray streetMap(const QString& address)
{
    QString street = address;
    street.remove(QRegularExpression(QStringLiteral("\\s*\\d.*$")));
    QImage map(640, 480, QImage::Format_RGB32);
    map.fill(QColor(0xf2, 0xef, 0xe9));
    QPainter painter(&map);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc8, 0xe6, 0xb4));
    painter.drawRoundedRect(QRect(40, 40, 200, 150), 30, 30);
    painter.setBrush(QColor(0xaa, 0xd3, 0xdf));
    painter.drawEllipse(QRect(430, 300, 170, 130));
    const auto road = [&painter](const QLine& line, const QColor& colour, int width) {
        painter.setPen(QPen(QColor(0xb0, 0xa8, 0x9c), width + 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line);
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line);
    };
    for (int x : {120, 300, 480})
        road(QLine(x, 0, x + 40, 480), Qt::white, 9);
    for (int y : {110, 380})
        road(QLine(0, y, 640, y - 30), Qt::white, 9);
    road(QLine(0, 250, 640, 220), QColor(0xf7, 0xd5, 0x8b), 16);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawText(QPoint(20, 236), street);
    painter.drawText(QPoint(60, 125), QStringLiteral("Skolegade"));
    painter.drawText(QPoint(470, 370), QStringLiteral("Mosen"));
    // The member's house.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0xd0, 0x20, 0x20));
    painter.drawEllipse(QPoint(360, 228), 11, 11);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    map.save(&buffer, "JPG", 90);
    return jpeg;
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
    test::showTab(*card, QStringLiteral("STAMKORT"));
    test::component<QPushButton>(*card, "BitBtnOPRET")->click();
    Stage::settle();
    capture(QStringLiteral("recordcard-editing-tab2-inserting"), *frame, {});
    test::component<QPushButton>(*card, "BitBtnSLET")->click();

    test::showTab(*card, QStringLiteral("TJENUDN"));
    findMemberWithService(*card);
    Dataset& service = *card->tables().table(QStringLiteral("TJENUDN"));
    service.edit();
    Stage::settle();
    capture(QStringLiteral("recordcard-editing-tab3-editing"), *frame, {});
    test::component<QPushButton>(*card, "BitBtnSLET")->click();

    TfmADRKORT& map = TfmADRKORT::instance();
    const QVariant member = card->tables().members().value(QStringLiteral("PERSONID"));
    fb::Statement(dmMandrol()->IBTransaction1(),
                  QStringLiteral("UPDATE STAMKORT SET ADRBILLEDE = ? WHERE PERSONID = ?"))
        .execute({streetMap(card->tables().members().value(QStringLiteral("ADRESSE")).toString()),
                  member});
    map.setPersonId(member);
    map.show();
    Stage::settle();
    capture(QStringLiteral("recordcard-TfmADRKORT"), map, SizeRule::scaled(TfmADRKORT::DesignSize));
    test::component<QPushButton>(map, "BitBtnLUK")->click();

    // A record long after the others: the save warns, and the warning is shown as the box.
    test::component<QPushButton>(*card, "BitBtnOPRET")->click();
    service.setValue(QStringLiteral("TJENUDNFRA"), QDate(2099, 1, 1).startOfDay());
    test::component<QPushButton>(*card, "BitBtnGEM")->click();
    const Message shown = stage.data().responder().last();
    QMessageBox warning(shown.icon, shown.title, shown.text, shown.buttons);
    warning.show();
    Stage::settle();
    capture(QStringLiteral("recordcard-editing-service-warning"), warning, {});
    warning.close();
    stage.closeAllChildren();
}
