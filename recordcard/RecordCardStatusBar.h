#pragma once

#include <QStatusBar>

class QLabel;

namespace mandrol
{

class Dataset;

// The record card's four status panels: the editing state, the creation and change times of
// the active tab's current row, and the search order.
class RecordCardStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit RecordCardStatusBar(QWidget* parent = nullptr);

    void showState(const QString& word);
    void showTimes(const Dataset& table);
    void showOrder(const QString& order);
    QString panelText(int panel) const;

private:
    QList<QLabel*> m_panels;
};

} // namespace mandrol
