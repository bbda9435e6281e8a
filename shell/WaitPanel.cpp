/*
 * Builds the panel hidden and at a fixed size, then places, shows and repaints it on demand. The
 * direct repaints keep it current while the caller is busy and no events are handled.
 */
#include "shell/WaitPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace mandrol
{

WaitPanel::WaitPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("pnVENT"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    setFixedSize(DesignSize);
    m_label = new QLabel(QStringLiteral("Åbner stamkort. Vent..."), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(12);
    m_progress->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_label);
    layout->addWidget(m_progress);
    hide();
}

void WaitPanel::showCentred(int progressMaximum)
{
    // Needs a parent. The place is worked out only here: in a parent of 1000 by 700 the panel goes
    // to x = 400 and y = 326 (325.5 rounded).
    const QSize area = parentWidget()->size();
    move(qRound((area.width() - width()) / 2.0), qRound((area.height() - height()) / 2.0));
    m_progress->setRange(0, qMax(progressMaximum, 0));
    m_progress->setValue(0);
    m_progress->setVisible(progressMaximum > 0);
    show();
    raise();
    repaint();
}

void WaitPanel::setProgress(int value)
{
    m_progress->setValue(value);
    repaint();
}

void WaitPanel::hidePanel()
{
    m_progress->hide();
    hide();
}

} // namespace mandrol
