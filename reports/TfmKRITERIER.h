#pragma once

#include "reports/PrintCommand.h"
#include "reports/ReportDefinition.h"
#include "ui/DatasetModel.h"
#include "ui/FirstShow.h"

#include <QDialog>
#include <QMap>
#include <memory>

class QButtonGroup;
class QGroupBox;
class QGridLayout;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace mandrol
{

class Dataset;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbListCombo;
class DbLookupCombo;
class EditStatusBar;

// The criteria window: the one shared criteria row of every report, the choice of output and
// the print command of the report named by the report key. The main window sets the caption
// and the key before it shows the window modally.
class TfmKRITERIER : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ReportKey READ reportKey WRITE setReportKey)

public:
    // Design pixels, converted by the size rule; more where the font needs it.
    static constexpr QSize DesignSize{380, 370};

    explicit TfmKRITERIER(QWidget* parent = nullptr);
    ~TfmKRITERIER() override;

    QString reportKey() const { return m_reportKey; }
    void setReportKey(const QString& key) { m_reportKey = key; }

    // The print command's output step (ReportOutput::print); tests put a recorder in its place.
    using Output = PrintCommand::Output;
    void setOutput(Output output) { m_output = std::move(output); }

    // Escape and "&Annuller": the row's changes are discarded. The close box keeps them
    // pending.
    void reject() override;

    void BitBtnUDSKRIVClick();
    void BitBtnANNULLERClick();
    void BitBtnNULSTILClick();
    void BitBtnUdskrivKriterierClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* PageControl1 = nullptr;
    DbDateEdit* dbdeFRA_FODSELSDAG = nullptr;
    DbDateEdit* dbdeTIL_FODSELSDAG = nullptr;
    DbListCombo* dbcboxKOEN = nullptr;
    DbLookupCombo* dblcbFRA_POSTNR = nullptr;
    DbLookupCombo* dblcbTIL_POSTNR = nullptr;
    DbEdit* dbeENKADRERING = nullptr;
    DbListCombo* dbcboxMOB = nullptr;
    DbCheckBox* dbcbID = nullptr;
    DbListCombo* dbcboxKLASSIFIKATION = nullptr;
    DbLookupCombo* dblcboxVAABENTYPE = nullptr;
    DbLookupCombo* dblcboxGRAD = nullptr;
    DbEdit* dbeKOEREUDDANNELSE = nullptr;
    DbLookupCombo* dblcboxFRA_FUNKODE = nullptr;
    DbLookupCombo* dblcboxTIL_FUNKODE = nullptr;
    DbLookupCombo* dblcboxMARKERINGSKODE = nullptr;
    DbDateEdit* dbdeFRA_VAABENOPB = nullptr;
    DbDateEdit* dbdeTIL_VAABENOPB = nullptr;
    QGroupBox* rgUDSKRIVNING = nullptr;
    QButtonGroup* rgUDSKRIVNINGItems = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtnUDSKRIV = nullptr;
    QPushButton* BitBtnANNULLER = nullptr;
    QPushButton* BitBtnNULSTIL = nullptr;
    QPushButton* BitBtnUdskrivKriterier = nullptr;
    EditStatusBar* StatusBar1 = nullptr;

    QWidget* createCriteriaPage();
    QWidget* createOutputChoice();
    QWidget* createButtons();
    void addCriterion(QGridLayout* grid, Criterion criterion, const QString& label,
                      QList<QWidget*> controls, const QString& note = QString());
    DbLookupCombo* lookupCombo(const char* name, Dataset* list, const QString& keyField,
                               const QList<GridColumn>& columns, const QString& field,
                               int shownColumn = 0);
    DbDateEdit* dateEdit(const char* name, const QString& field);
    DbListCombo* listCombo(const char* name, const QStringList& texts, const QString& field);
    DbEdit* edit(const char* name, const QString& field);

    void FormShow();
    // Makes the shared criteria row when the database has none; false when it cannot be had.
    bool ensureCriteriaRow();
    void disableCriteriaNotOffered();
    void showProgress(int done, int total);
    void setBusy(bool busy);
    void showWaitCursor(bool wait);
    int outputChoice() const;

    Dataset* criteria() const;

    QString m_reportKey;
    Output m_output;
    FirstShow m_firstShow;
    bool m_closingByBox = false;
    bool m_printing = false;
    bool m_waitCursor = false;
    QMap<Criterion, QList<QWidget*>> m_criterionWidgets;
    QStackedWidget* m_outputStack = nullptr;

    Dataset* taPOSTNR = nullptr;
    Dataset* taVABEN = nullptr;
    Dataset* taGRAD = nullptr;
    Dataset* taFUNKKODE = nullptr;
    Dataset* taMARKKODE = nullptr;
};

} // namespace mandrol
