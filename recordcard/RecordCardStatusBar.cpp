#include "recordcard/RecordCardStatusBar.h"

#include "data/Dataset.h"
#include "ui/EditStateDisplay.h"

#include <QLabel>

namespace mandrol
{

RecordCardStatusBar::RecordCardStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int width : {65, 165, 165, 0}) {
        auto* panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (width > 0)
            panel->setFixedWidth(width);
        addWidget(panel, width > 0 ? 0 : 1);
        m_panels.append(panel);
    }
    m_panels.first()->setAlignment(Qt::AlignCenter);
}

void RecordCardStatusBar::showState(const QString& word)
{
    m_panels[0]->setText(word);
}

void RecordCardStatusBar::showTimes(const Dataset& table)
{
    m_panels[1]->setText(EditStateDisplay::createdText(table.value(QStringLiteral("OPRETTETDEN"))));
    m_panels[2]->setText(EditStateDisplay::changedText(table.value(QStringLiteral("RETTETDEN"))));
}

void RecordCardStatusBar::showOrder(const QString& order)
{
    m_panels[3]->setText(QStringLiteral(" Sortering: ") + order);
}

QString RecordCardStatusBar::panelText(int panel) const
{
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

} // namespace mandrol
