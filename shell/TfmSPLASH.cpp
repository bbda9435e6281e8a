/*
 * Shows one dialog in two roles: the start-up splash with a progress bar, and the about box.
 * startAsSplash sets m_servesAsSplash, after which closing, reject() and clicks on the background
 * have no effect; the about box accepts all three. A timer copies the data module's start-up
 * status into the text line ten times a second. The caller of startAsSplash then advances the bar
 * with stepProgress.
 */
#include "shell/TfmSPLASH.h"

#include "data/TdmMandrol.h"
#include "shell/BusyAnimation.h"
#include "shell/Pictures.h"
#include "shell/ProgramVersion.h"
#include "ui/PartNames.h"
#include "ui/SizeRule.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

namespace mandrol
{

namespace
{

// The right-hand column beside the photo.
constexpr int TextLeft = 250;
// Both are design units that addLabel scales. The column runs from 250 to 545, leaving 10 units
// beside the 240 wide photo.
constexpr int TextWidth = 295;

} // namespace

TfmSPLASH::TfmSPLASH(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fmSPLASH"));
    // The dialog deletes itself when it closes, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SizeRule::scaled(ClientSize));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    background.setColor(QPalette::WindowText, QColor(28, 44, 78));
    setPalette(background);

    Image1 = addLabel({0, 0, 240, ClientSize.height()});
    Image1->setPixmap(Pictures::photo());
    Image1->setScaledContents(true);
    Logo = addLabel({ClientSize.width() - 255 - 8, 8, 255, 53});
    Logo->setPixmap(Pictures::logo());

    lblTITLE = addLabel({TextLeft, 70, TextWidth, 44});
    lblTITLE->setText(QStringLiteral("MandROL\nPersonel Administrative System"));
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(SizeRule::scaled(16));
    title.setBold(true);
    lblTITLE->setFont(title);

    Version = addLabel({TextLeft, 122, TextWidth, 18});
    Copyright = addLabel({TextLeft, 142, TextWidth, 32});
    Comments = addLabel({TextLeft, 176, TextWidth, 32});

    ProgressBar1 = new QProgressBar(this);
    // Reaches from 244 to 549, slightly beyond the text column on both sides.
    ProgressBar1->setGeometry(SizeRule::scaled(QRect(TextLeft - 6, 212, 305, 14)));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();

    lblSTART = addLabel({TextLeft, 234, TextWidth - 32, 18});
    lblSTART->setText(QStringLiteral("Initialiserer..."));
    lblSTART->setWordWrap(false);

    Animate1 = new BusyAnimation(this);
    // Placed from the lower right corner, so the window's fixed size must be set before this.
    Animate1->move(width() - Animate1->width() - SizeRule::scaled(8),
                   height() - Animate1->height() - SizeRule::scaled(6));

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TfmSPLASH::Timer1Timer);
    Timer1->start();
    nameParts({{Image1, "Image1"},
               {Logo, "Logo"},
               {lblTITLE, "lblTITLE"},
               {Version, "Version"},
               {Copyright, "Copyright"},
               {Comments, "Comments"},
               {ProgressBar1, "ProgressBar1"},
               {lblSTART, "lblSTART"},
               {Animate1, "Animate1"},
               {Timer1, "Timer1"}});
}

QLabel* TfmSPLASH::addLabel(const QRect& designGeometry)
{
    auto* label = new QLabel(this);
    label->setGeometry(SizeRule::scaled(designGeometry));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Call it before show(): changing the window flags hides a visible window. The new flags leave out
// the close button.
void TfmSPLASH::startAsSplash(int steps)
{
    m_servesAsSplash = true;
    ProgressBar1->setRange(0, steps);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void TfmSPLASH::stepProgress()
{
    // After startAsSplash(5), five calls fill the bar; QProgressBar ignores a sixth because the
    // value would be out of range.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
}

// The caller need not delete the result, as it frees itself on closing.
TfmSPLASH* TfmSPLASH::createAboutBox()
{
    auto* about = new TfmSPLASH;
    about->setWindowTitle(QStringLiteral("Om Mandrol"));
    about->Animate1->hide();
    return about;
}

void TfmSPLASH::showEvent(QShowEvent* event)
{
    // Texts are filled before the base class handles the event, so they are there at the first
    // painting.
    fillVersionLabels();
    Timer1Timer();
    QDialog::showEvent(event);
}

void TfmSPLASH::fillVersionLabels()
{
    Version->setText(QStringLiteral("Version ") + ProgramVersion::productVersion());
    Copyright->setText(ProgramVersion::legalCopyright());
    Comments->setText(ProgramVersion::comments());
}

void TfmSPLASH::Timer1Timer()
{
    // Without a module or status the previous text stays, at first "Initialiserer...".
    if (const TdmMandrol* module = dmMandrol(); module && !module->startupStatus().isEmpty())
        lblSTART->setText(module->startupStatus());
}

void TfmSPLASH::mousePressEvent(QMouseEvent* event)
{
    // Only the window's own background closes it, not its pictures or texts.
    if (!m_servesAsSplash && event->button() == Qt::LeftButton &&
        !childAt(event->position().toPoint()))
        close();
    else
        QDialog::mousePressEvent(event);
}

void TfmSPLASH::closeEvent(QCloseEvent* event)
{
    // An ignored close also keeps WA_DeleteOnClose from deleting the splash.
    if (m_servesAsSplash)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TfmSPLASH::reject()
{
    // Esc calls reject() directly, so the check in closeEvent alone would not keep the splash
    // open.
    if (!m_servesAsSplash)
        QDialog::reject();
}

} // namespace mandrol
