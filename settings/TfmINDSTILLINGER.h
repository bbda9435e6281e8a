#pragma once

#include "ui/FirstShow.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;

namespace mandrol
{

class Dataset;
class DbEdit;
class DbListCombo;
class DbLookupCombo;
class EditStatusBar;
class ExtraColumnList;

// The company's own data and the program's options: the one settings row (shared with the
// rest of the program through the data module) and the record card's extra columns, which
// are a preference of the workstation kept in MANDROL.ini.
class TfmINDSTILLINGER : public QDialog
{
    Q_OBJECT

public:
    // The chosen folder, or empty when the browser is cancelled.
    using FolderChooser =
        std::function<QString(QWidget* parent, const QString& title, const QString& root)>;

    explicit TfmINDSTILLINGER(QWidget* parent = nullptr);
    ~TfmINDSTILLINGER() override;

    // Tests put a recording function in place of the operating system's folder browser.
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // "&OK": stays open when the column list or the settings row cannot be stored.
    void accept() override;
    // "&Annuller", Escape and the close box: the row's changes are abandoned.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createBrugeroplysninger();
    QWidget* createFilplaceringer();
    QGroupBox* createEksport();
    QGroupBox* createDatabasePlacering();
    QWidget* createStamkort();
    QGroupBox* createBilleder();
    QGroupBox* createKolonner();
    QWidget* createButtons();
    DbEdit* boundEdit(const char* name, const QString& field);

    void FormShow();
    void ensureSettingsRow();
    void showDatabaseLocation();
    void applyRights();
    void sbMAPPEClick();
    void TrackBar1Change(int position);
    void moveColumn(int step);
    bool saveColumns();
    bool prepareExportFolder();
    bool exportFolderFits(const QString& folder) const;

    Dataset* settings() const;

    FolderChooser m_chooseFolder;
    FirstShow m_firstShow;
    QList<DbEdit*> m_edits;

    Dataset* taENHED = nullptr;
    Dataset* taPOSTNR = nullptr;
    QTabWidget* PageControl1 = nullptr;
    DbLookupCombo* DBIncLookupCombo1 = nullptr;
    DbLookupCombo* dblcboxBYNAVN = nullptr;
    DbEdit* DBEdit8 = nullptr;
    QToolButton* sbMAPPE = nullptr;
    DbListCombo* dbicbEKSPORTTYPE = nullptr;
    QLineEdit* edMANDROLDB = nullptr;
    DbEdit* dbePictureSize = nullptr;
    QSlider* TrackBar1 = nullptr;
    ExtraColumnList* clbKOLONNER = nullptr;
    QPushButton* BitBtnOP = nullptr;
    QPushButton* BitBtnNED = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnANNULLER = nullptr;
    EditStatusBar* StatusBar1 = nullptr;
};

} // namespace mandrol
