/*
 * Shows a dataset's editing state and its current row's creation and change times in three panels.
 * bind() stores the dataset with the two field names and connects its signals: a state change
 * rewrites all three panels, while row, reset, field and update signals rewrite only the times.
 * The panels are addressed by position, so their order is fixed.
 */
#include "ui/EditStatusBar.h"

#include "data/Dataset.h"
#include "ui/EditStateDisplay.h"
#include "ui/StatusPanel.h"

#include <QLabel>

namespace mandrol
{

EditStatusBar::EditStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    m_panels = addEditPanels(*this);
}

QList<QLabel*> EditStatusBar::addEditPanels(QStatusBar& bar)
{
    // A sample time for measuring the widest text. It must not be midnight, which would drop the
    // time of day and leave the panels too narrow.
    const QVariant latest(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)));
    const auto add = [&](int width, Qt::Alignment alignment, const QString& initialText,
                         const QString& widestText) {
        auto* panel = new StatusPanel(width, alignment, &bar, widestText);
        panel->setText(initialText);
        bar.addWidget(panel);
        return static_cast<QLabel*>(panel);
    };
    // The list positions are the indexes used by showState() and refreshTimes(): 0 state, 1
    // created, 2 changed.
    return {add(65, Qt::AlignHCenter, QStringLiteral("Gennemse"), QStringLiteral("Gennemse")),
            add(165, Qt::AlignLeft, QStringLiteral("Opret"), EditStateDisplay::createdText(latest)),
            add(165, Qt::AlignLeft, QStringLiteral("Ret"), EditStateDisplay::changedText(latest))};
}

// Connecting writes nothing: the panels keep their initial texts until a signal arrives or
// showState() is called.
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
    // value() gives null for an index out of range, so the subscript is reached only for an
    // existing panel.
    return m_panels.value(panel) ? m_panels[panel]->text() : QString();
}

void EditStatusBar::showState()
{
    // The guarded pointer becomes null when the dataset is destroyed.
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
