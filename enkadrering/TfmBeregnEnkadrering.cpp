/*
 * Lets the user start the calculation with a button and follow it on a progress bar. One press
 * runs in a fixed order: m_running goes on, the job lock is taken, the members are updated, the
 * transaction is committed, m_running goes off and a result box is shown. This happens on the GUI
 * thread, so the progress callback handles events itself, and m_running keeps those events from
 * starting a second run or closing the dialog. An error from the calculation is held as a message
 * until the commit is done.
 */
#include "enkadrering/TfmBeregnEnkadrering.h"

#include "data/JobLock.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "enkadrering/EnkadreringCalculation.h"
#include "ui/DbErrorText.h"
#include "ui/JobWaitDialog.h"
#include "ui/MessageService.h"
#include "ui/SizeRule.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace mandrol
{

namespace
{

const QString kCaption = QStringLiteral("Beregn enkadrering");
const QString kExplanation = QStringLiteral(
    "Denne funktion beregner enkadreringen på grundlag af de oplysninger, der findes under "
    "Stamkort - Tjeneste/Udnævnelse og overfører enkadreringen til stamkortet. Derved kan "
    "enkadreringen vises på Stamkort - Oversigt.");

} // namespace

TfmBeregnEnkadrering::TfmBeregnEnkadrering(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("fmBeregnEnkadrering"));
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createPage());
    layout->addWidget(createButtons());
    // The scaled design size is a minimum: a hint of 410 by 200 against 392 by 220 would give 410
    // by 220. This must follow the two addWidget calls, as the hint comes from the layout's
    // contents.
    setFixedSize(SizeRule::scaled(QSize(392, 220)).expandedTo(sizeHint()));
    // Needs the final size, since rect() supplies the half width and height to subtract.
    move(screen()->availableGeometry().center() - rect().center());
}

QWidget* TfmBeregnEnkadrering::createPage()
{
    auto* text = new QLabel(kExplanation);
    text->setWordWrap(true);

    // Made without a parent; the layout and the tab widget take ownership when the parts are put
    // together.
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsBeregn"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(ProgressBar1);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(page, QStringLiteral("Beregn"));
    return PageControl1;
}

QWidget* TfmBeregnEnkadrering::createButtons()
{
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                              QStringLiteral("&Beregn"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    connect(BitBtn2, &QPushButton::clicked, this, &TfmBeregnEnkadrering::BitBtn2Click);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("&Annuller"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfmBeregnEnkadrering::reject);

    auto* buttons = new QWidget;
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(BitBtn2);
    layout->addWidget(BitBtn1);
    return buttons;
}

void TfmBeregnEnkadrering::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ProgressBar1->setValue(0);
}

void TfmBeregnEnkadrering::reject()
{
    // QDialog passes Escape and the close box on to reject(), so this one test covers them and the
    // button.
    if (!m_running)
        QDialog::reject();
}

void TfmBeregnEnkadrering::BitBtn2Click()
{
    // Events run between batches, so a second press must not start a second run.
    if (m_running)
        return;
    setRunning(true);
    if (!takeJobLock()) {
        // takeJobLock() has already told the user what needs telling, so nothing more is shown and
        // nothing is committed.
        setRunning(false);
        return;
    }
    std::optional<Message> failure = calculate();
    // Before a box waits for a click: the lock is let go and the unit codes are seen at once.
    try {
        // Runs after a failed calculation too, so the members updated before the failing one are
        // kept.
        dmMandrol()->commitRetaining();
    } catch (const fb::DbError& error) {
        // The calculation's error came first and wins; a commit error is shown only if the run
        // itself succeeded.
        if (!failure)
            failure = DbErrorText::message(error, kCaption);
    }
    setRunning(false);
    if (failure) {
        MessageService::show(*failure);
        return;
    }
    MessageService::information(kCaption, QStringLiteral("Beregning er afsluttet."));
    accept();
}

// Here, not in the calculation: the record card report's unit refresh runs it too, in a print
// that does not commit, and must not hold the job.
bool TfmBeregnEnkadrering::takeJobLock()
{
    JobWaitDialog wait(this, kCaption);
    try {
        // Cancelled is caught without a message, because the user chose to stop waiting; the other
        // two exceptions are explained in a box.
        JobLock::take(dmMandrol()->IBTransaction1(), JobLock::EnkadreringCalculation,
                      wait.waiting());
        return true;
    } catch (const JobLock::Cancelled&) {
    } catch (const JobLock::Busy&) {
        MessageService::warning(kCaption,
                                QStringLiteral("En anden arbejdsplads beregner enkadrering lige "
                                               "nu, så beregningen er ikke startet.\r\n\r\nVent, "
                                               "til den anden arbejdsplads er færdig, og prøv så "
                                               "igen."));
    } catch (const fb::DbError& error) {
        DbErrorText::show(error, kCaption);
    }
    return false;
}

std::optional<Message> TfmBeregnEnkadrering::calculate()
{
    try {
        EnkadreringCalculation(dmMandrol()->IBTransaction1()).run([this](int done, int total) {
            ProgressBar1->setRange(0, std::max(total, 1)); // 0 to 0 would show a busy bar
            ProgressBar1->setValue(done);
            // The run occupies the GUI thread, so without this the bar would not repaint properly
            // until the end.
            QCoreApplication::processEvents();
        });
    } catch (const fb::DbError& error) {
        return DbErrorText::message(error, kCaption);
    }
    return std::nullopt;
}

void TfmBeregnEnkadrering::setRunning(bool running)
{
    m_running = running;
    BitBtn2->setEnabled(!running);
}

} // namespace mandrol
