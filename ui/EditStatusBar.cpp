#include "ui/EditStatusBar.h"

#include "data/Dataset.h"
#include "ui/EditStateDisplay.h"

#include <QLabel>

namespace mandrol
{

EditStatusBar::EditStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    addPanel(65, QStringLiteral("Gennemse"))->setAlignment(Qt::AlignCenter);
    addPanel(165, QStringLiteral("Opret"));
    addPanel(165, QStringLiteral("Ret"));
}

QLabel* EditStatusBar::addPanel(int width, const QString& initialText)
{
    auto* panel = new QLabel(initialText, this);
    panel->setFixedWidth(width);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    addWidget(panel);
    m_panels.append(panel);
    return panel;
}

void EditStatusBar::bind(Dataset* dataset, const QString& createdField, const QString& changedField)
{
    m_dataset = dataset;
    m_createdField = createdField;
    m_changedField = changedField;
    connect(dataset, &Dataset::stateChanged, this, &EditStatusBar::showState);
    connect(dataset, &Dataset::currentRowChanged, this, &EditStatusBar::refreshTimes);
    connect(dataset, &Dataset::rowsReset, this, &EditStatusBar::refreshTimes);
    connect(dataset, &Dataset::fieldChanged, this, &EditStatusBar::refreshTimes);
    connect(dataset, &Dataset::rowUpdated, this, &EditStatusBar::refreshTimes);
}

QString EditStatusBar::panelText(int panel) const
{
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

void EditStatusBar::showState()
{
    if (!m_dataset)
        return;
    m_panels[0]->setText(EditStateDisplay::stateWord(m_dataset->state()));
    refreshTimes();
}

void EditStatusBar::refreshTimes()
{
    if (!m_dataset)
        return;
    m_panels[1]->setText(EditStateDisplay::createdText(m_dataset->value(m_createdField)));
    m_panels[2]->setText(EditStateDisplay::changedText(m_dataset->value(m_changedField)));
}

} // namespace mandrol
