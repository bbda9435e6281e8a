/*
 * Builds the record card's status bar and rewrites its panel texts on request. The constructor
 * fixes the order of m_panels and the show methods address panels by index, so the shared edit
 * panels have to fill indices 0 to 2 and the search order index 3.
 */
#include "recordcard/RecordCardStatusBar.h"

#include "data/Dataset.h"
#include "ui/EditStateDisplay.h"
#include "ui/EditStatusBar.h"
#include "ui/StatusPanel.h"

#include <QLabel>

namespace mandrol
{

RecordCardStatusBar::RecordCardStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    m_panels = EditStatusBar::addEditPanels(*this);
    for (QLabel* panel : std::as_const(m_panels))
        panel->clear();
    // The search order takes the rest of the bar.
    auto* order =
        new StatusPanel(0, Qt::AlignLeft, this, QStringLiteral(" Sortering: Enkadrering"));
    addWidget(order, 1);
    m_panels.append(order);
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
    // value() gives a null pointer for an index outside the list, so such a number yields an empty
    // string.
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

} // namespace mandrol
