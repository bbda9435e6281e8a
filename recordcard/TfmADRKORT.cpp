/*
 * Shows one member's address map in a modal window, where it can be loaded, removed or printed.
 * The caller sets the member with setPersonId() before the showing; showEvent() then lets
 * FormShow() open a dataset on that one row and bind the image to it. Loading and removing both go
 * through storeMap(), which posts and commits at once. done() unbinds the image and deletes the
 * dataset, so no row is held between showings.
 */
#include "recordcard/TfmADRKORT.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "recordcard/PictureFile.h"
#include "shell/Session.h"
#include "shell/TfmMAINMENU.h"
#include "ui/ConflictingSave.h"
#include "ui/DbErrorText.h"
#include "ui/DbImage.h"
#include "ui/GuardedCommand.h"
#include "ui/MessageService.h"
#include "ui/PrinterSettings.h"
#include "ui/SizeRule.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace mandrol
{

namespace
{

const QString MapColumn = QStringLiteral("ADRBILLEDE");

} // namespace

TfmADRKORT::TfmADRKORT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmADRKORT"));
    setWindowTitle(QStringLiteral("Kort over adressen"));
    setModal(true);
    DBImageADRBILLEDE = new DbImage(this);
    DBImageADRBILLEDE->setObjectName(QStringLiteral("DBImageADRBILLEDE"));
    DBImageADRBILLEDE->setReadOnly(true); // changed only by the two buttons
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBImageADRBILLEDE, 1);
    layout->addWidget(createButtons());
}

TfmADRKORT::~TfmADRKORT() = default;

TfmADRKORT& TfmADRKORT::instance()
{
    if (TfmMAINMENU* main = fmMAINMENU())
        if (auto* companion = qobject_cast<TfmADRKORT*>(main->companion("TfmADRKORT")))
            return *companion;
    // Without a main window (tests, tools) the card still gets one window for the run.
    static QPointer<TfmADRKORT> own;
    // The QPointer turns null if the window is destroyed, so the next call makes a new one instead
    // of returning a dangling reference.
    if (!own)
        own = new TfmADRKORT;
    return *own;
}

QWidget* TfmADRKORT::createButtons()
{
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, const QString& caption) {
        auto* pushButton = new QPushButton(caption, buttons);
        pushButton->setObjectName(QLatin1String(name));
        layout->addWidget(pushButton);
        return pushButton;
    };
    BitBtnIND = button("BitBtnIND", QStringLiteral("&Indlæs"));
    BitBtnFjernBillede = button("BitBtnFjernBillede", QStringLiteral("&Fjern"));
    BitBtnUDSKRIV = button("BitBtnUDSKRIV", QStringLiteral("&Udskriv"));
    layout->addStretch();
    BitBtnLUK = button("BitBtnLUK", QStringLiteral("&Luk"));
    connect(BitBtnIND, &QPushButton::clicked, this, &TfmADRKORT::BitBtnINDClick);
    connect(BitBtnFjernBillede, &QPushButton::clicked, this, &TfmADRKORT::BitBtnFjernBilledeClick);
    connect(BitBtnUDSKRIV, &QPushButton::clicked, this, &TfmADRKORT::BitBtnUDSKRIVClick);
    connect(BitBtnLUK, &QPushButton::clicked, this, &QDialog::accept);
    return buttons;
}

void TfmADRKORT::showEvent(QShowEvent* event)
{
    resize(SizeRule::scaled(DesignSize)); // keeps nothing between showings, not even its size
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    // Closing has to wait until the showing is through, so reject() is queued and runs from the
    // event loop.
    if (!FormShow())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// False means there is nothing to work on, because the open failed or the row is gone; showEvent()
// then closes the window.
bool TfmADRKORT::FormShow()
{
    // Asked again at each showing, as one window serves the whole run. Printing and closing do not
    // depend on this right.
    const bool mayChange = Session::allows(Right::EditRecordCard);
    BitBtnIND->setEnabled(mayChange);
    BitBtnFjernBillede->setEnabled(mayChange);
    // A show event can come without done() having run since the last one, so an older dataset may
    // still be here; deleting null does nothing.
    delete m_member;
    m_member = new Dataset(dmMandrol()->IBTransaction1(), QStringLiteral("STAMKORT"), this);
    m_member->setFilter(QStringLiteral("PERSONID = ?"), {m_personId});
    if (!GuardedCommand::run([this] { m_member->open(); }))
        return false;
    DBImageADRBILLEDE->bind(m_member, MapColumn);
    if (m_member->isEmpty()) {
        MessageService::error(windowTitle(),
                              QStringLiteral("Stamkortet findes ikke længere i databasen. Det kan "
                                             "være slettet fra en anden arbejdsplads."));
        return false;
    }
    return true;
}

// accept(), reject() and the window's own close button all lead here, so the dataset is released
// whichever way the window closes.
void TfmADRKORT::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TfmADRKORT::FormClose()
{
    // Unbound first, so that the image is not left with a pointer to the deleted dataset.
    DBImageADRBILLEDE->bind(nullptr, MapColumn);
    delete m_member;
    m_member = nullptr;
}

void TfmADRKORT::BitBtnINDClick()
{
    const std::optional<QByteArray> picture =
        PictureFile::choose(this, PictureFile::sizeLimit(dmMandrol()->IBTransaction1()));
    // No choice leaves the stored map alone. That differs from the null QVariant of
    // BitBtnFjernBilledeClick(), which empties the column.
    if (picture)
        storeMap(*picture);
}

void TfmADRKORT::BitBtnFjernBilledeClick()
{
    storeMap(QVariant());
}

void TfmADRKORT::storeMap(const QVariant& picture)
{
    if (!m_member || m_member->isEmpty())
        return;
    try {
        m_member->setValue(MapColumn, picture);
        // When the save does not go through, cancel() drops the new picture from the dataset; the
        // commit below runs in both cases. Being a retaining commit, it keeps the transaction
        // going for the row still on show.
        if (!ConflictingSave::run([this] { m_member->post(); }))
            m_member->cancel();
        dmMandrol()->commitRetaining(); // a stored map is permanent at once
    } catch (const fb::DbError& error) {
        m_member->cancel();
        DbErrorText::show(error);
    }
}

void TfmADRKORT::BitBtnUDSKRIVClick()
{
    printImage(PrinterSettings::printer());
}

void TfmADRKORT::printImage(QPrinter& printer)
{
    // Takes the whole dialog as it looks on the screen, buttons included.
    const QPixmap image = grab();
    QPainter painter;
    if (!painter.begin(&printer)) {
        MessageService::error(windowTitle(), QStringLiteral("Printeren kan ikke bruges."));
        return;
    }
    const QRect page = painter.viewport();
    // The tighter side decides: an image of 408 x 462 on a page of 4000 x 6000 becomes 4000 x 4529
    // and is placed at the top left.
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), image);
    painter.end();
}

} // namespace mandrol
