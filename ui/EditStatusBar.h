#pragma once

#include <QPointer>
#include <QStatusBar>

class QLabel;


namespace mandrol
{

class Dataset;

// The status bar of a data window: the editing state, the creation time and the change time
// of the current row (65, 165 and 165 design pixels, never narrower than their widest
// text). It follows the bound dataset by itself.
class EditStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit EditStatusBar(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& createdField, const QString& changedField);
    QString panelText(int panel) const;

    void showState(); // the state word; then refreshTimes()
    void refreshTimes();

    // The three panels above, added to `bar` with their initial texts.
    static QList<QLabel*> addEditPanels(QStatusBar& bar);

private:

    QList<QLabel*> m_panels;
    QPointer<Dataset> m_dataset;
    QString m_createdField;
    QString m_changedField;
};

} // namespace mandrol
