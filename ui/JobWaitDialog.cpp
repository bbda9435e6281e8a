/*
 * Reports the progress of a wait that JobLock drives. The callback from waiting() shows the window
 * if it is hidden, moves the bar, lets Qt handle pending events and returns whether to go on
 * waiting. That answer is m_cancelled, which the rejected signal sets while those events are
 * handled. The callback holds a plain pointer to the dialog, so the dialog must outlive it.
 */
#include "ui/JobWaitDialog.h"

#include "ui/SizeRule.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mandrol
{

JobWaitDialog::JobWaitDialog(QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("JobWaitDialog"));
    setWindowTitle(caption);
    setModal(true);

    const auto limitSeconds = std::chrono::duration_cast<std::chrono::seconds>(JobLock::WaitLimit);
    auto* text =
        new QLabel(QStringLiteral("Venter på en anden arbejdsplads …\n\nDen er i gang med "
                                  "det samme lige nu. Mandrol venter højst %1\u00A0sekunder.")
                       .arg(limitSeconds.count()));
    text->setObjectName(QStringLiteral("lbVENTER"));
    text->setWordWrap(true);

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar takes raw counts: WaitLimit here, milliseconds in stillWaiting(). The two must stay
    // in the same unit.
    ProgressBar1->setRange(0, int(JobLock::WaitLimit.count()));
    ProgressBar1->setTextVisible(false);

    BitBtnANNULLER = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                     QStringLiteral("&Annuller"));
    BitBtnANNULLER->setObjectName(QStringLiteral("BitBtnANNULLER"));
    connect(BitBtnANNULLER, &QPushButton::clicked, this, &QDialog::reject);
    // Annuller, Escape and the close box all end the wait.
    connect(this, &QDialog::rejected, this, [this] { m_cancelled = true; });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtnANNULLER);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    // expandedTo() takes the larger value per dimension: 340x120 against a hint of 300x150 gives
    // 340x150.
    setFixedSize(SizeRule::scaled(QSize(340, 120)).expandedTo(sizeHint()));
}

JobLock::Waiting JobWaitDialog::waiting()
{
    return [this](std::chrono::milliseconds waited) { return stillWaiting(waited); };
}

bool JobWaitDialog::stillWaiting(std::chrono::milliseconds waited)
{
    // Without the m_cancelled test, a further call after Annuller would bring the hidden window
    // back.
    if (!isVisible() && !m_cancelled)
        show();
    ProgressBar1->setValue(int(waited.count()));
    // The dialog is not run with exec(), so a click on Annuller is delivered here, before
    // m_cancelled is read.
    QCoreApplication::processEvents();
    return !m_cancelled;
}

} // namespace mandrol
