#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mandrol
{

class BlueTitleHeader;
class DbGrid;
class EndMarkerStepper;
class IniFile;
class RecordCardDatasets;

// Tab "&1 Oversigt": the member list, its search orders, search as you type, the arrow keys of
// the search field, the other search and the two counters.
class OverviewPage : public QWidget
{
    Q_OBJECT

public:
    OverviewPage(RecordCardDatasets& tables, QWidget* parent = nullptr);

    // After the tables are open: the list's columns (with the extra ones chosen in the
    // settings) and the orders offered, `orderIndex` chosen; the search field empty.
    void prepare(const IniFile& ini, int orderIndex);
    // Orders the members by the order of this index and puts the focus into the search field.
    void applyOrder(int index);
    int orderIndex() const;
    QString orderText() const;
    // Entering the tab: the counters anew and the focus in the search field.
    void enter();
    // The width the member list needs to show every column whole.
    int listWidth() const;

signals:
    void orderChanged();
    void cellClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* cboxINDEKS;
    QLineEdit* edSogEfter;
    DbGrid* DBGrid1;
    QLabel* lblPOSTER;
    QLabel* lblPNR;
    QPushButton* BitBtnANDENSOG;

    QWidget* createSearchBar();
    QWidget* createCounters();
    void cboxINDEKSChange(int index);
    void DBGrid1TitleClick(int column);
    void edSogEfterChange(const QString& text);
    void edSogEfterKeyUp(int key);
    void BitBtnANDENSOGClick();
    void moveTo(int row);
    void countMembers();

    RecordCardDatasets& m_tables;
    BlueTitleHeader* m_titles;
    EndMarkerStepper* m_stepper;
};

} // namespace mandrol
