#pragma once

#include "frister/DeadlineCriteria.h"
#include "reports/engine/ReportEngine.h"
#include "ui/FirstShow.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTableView;
class QTimer;

namespace mandrol
{

class DeadlineModel;
struct Deadline;

// "Frister": every member's date that has run out or runs out within the period, overdue
// first. A line opens the record card at its member on the tab that holds the date; the list
// prints, goes to PDF and exports as the other lists do. A child window of the main window,
// for every user level.
class TfmFRISTER : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize DesignSize{780, 440};

    explicit TfmFRISTER(QWidget* parent = nullptr);

    DeadlineCriteria criteria() const;
    const DeadlineModel& model() const { return *m_model; }
    // Reads the list again, keeping the current line where it still is.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QComboBox* cboxFRIST;
    QLineEdit* edENHED;
    QCheckBox* cbOVERSKREDNE;
    QSpinBox* sePERIODE;
    QSpinBox* seINTERVAL;
    QTableView* grdFRISTER;
    QPushButton* BitBtnVIS;
    QPushButton* BitBtnUDSKRIV;
    QPushButton* BitBtnPDF;
    QPushButton* BitBtnEKSPORT;
    QPushButton* BitBtnLUK;
    QStatusBar* StatusBar1;

    QWidget* createSelection();
    QWidget* createButtons();
    void createList();
    void createStatusBar();
    void followActivation();

    void FormShow();
    void grdFRISTERActivated(int row);
    void BitBtnVISClick();
    void BitBtnUDSKRIVClick();
    void BitBtnPDFClick();
    void BitBtnEKSPORTClick();
    void printTo(ReportEngine::Device device, const QString& file = {});
    void showCounts();
    void saveSettings();
    // Runs a read, a print or an export; what goes wrong is shown in Danish.
    void guarded(const std::function<void()>& work);

    DeadlineModel* m_model;
    QTimer* m_unitPause;
    QList<QLabel*> m_panels;
    QDate m_today;
    FirstShow m_firstShow;
    bool m_readSinceActivation = false;
};

} // namespace mandrol
