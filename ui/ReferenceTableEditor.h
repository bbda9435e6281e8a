#pragma once

#include "data/Dataset.h"
#include "ui/CodeTableDefinition.h"
#include "ui/EditStateDisplay.h"
#include "ui/FirstShow.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QVBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace mandrol
{

class DbEdit;
class DbGrid;
class DbListCombo;
class DbLookupCombo;
class EditStatusBar;

// The common window of the code tables: a searchable list on the left, the current row's
// fields on the right, Opret/Gem/Slet/Luk below, a context menu whose shortcuts work anywhere
// in the window, and a status bar with the editing state and the row's times. A definition
// fills it in; the window works on a table cursor of its own, or on a shared one that it
// neither opens nor closes.
class ReferenceTableEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ReferenceTableEditor(CodeTableDefinition definition, QWidget* parent = nullptr);
    ReferenceTableEditor(CodeTableDefinition definition, Dataset* shared,
                         QWidget* parent = nullptr);
    ~ReferenceTableEditor() override;

    const CodeTableDefinition& definition() const { return m_definition; }
    Dataset* dataset() const { return m_dataset; }
    // The field bound to `column` (the number field where a lookup list stands beside it).
    QWidget* fieldEditor(const QString& column) const;

protected:
    // What the logged-in user may do here; read when the window is first shown.
    virtual EditRights rights() const = 0;
    const EditRights& currentRights() const { return m_rights; }

    virtual void FormShow();
    virtual void BitBtnOPRETClick();
    virtual void BitBtnGEMClick();
    void BitBtnSLETClick();
    void BitBtnLUKClick();

    // Runs a long series of saves (an import) as one piece of work, committed once at its end.
    void saveAsOne(const std::function<void()>& work);
    void addButton(QPushButton* button);
    // A labelled row in the field column; the label's access key goes to `buddy` (or `field`).
    void insertEditRow(int position, const QString& label, QWidget* field,
                       QWidget* buddy = nullptr);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct FieldControls {
        QString column;
        bool filledByDatabase = false;
        DbEdit* edit = nullptr;
        DbListCombo* choices = nullptr;
        DbLookupCombo* lookup = nullptr;
    };

    void buildWindow();
    QWidget* buildSearchGroup();
    QWidget* buildFieldArea(QWidget* page);
    void buildEditFields();
    void addEditField(const EditFieldDefinition& field);
    DbLookupCombo* makeLookup(const QString& column, const LookupList& lookup);
    void buildButtons();
    void buildContextMenu();
    QAction* addMenuAction(const QString& name, const QString& caption, const QKeySequence& key,
                           void (ReferenceTableEditor::*command)());
    void connectDataset();
    void commitSavedWork();
    void applyRights();
    void showEveryColumn();
    void holdFocusOnEmptyKey();

    void cboxSOGEFELTChange(int index);
    void edSOGEFTERChange(const QString& text);
    void dsStateChange();
    bool deleteQuestion();
    bool inUseQuestion();
    void Frste1Click();
    void Forrige1Click();
    void Nste1Click();
    void Sidste1Click();
    void move(void (Dataset::*step)());

    CodeTableDefinition m_definition;
    QPointer<Dataset> m_dataset;
    bool m_ownsDataset;
    QList<Dataset*> m_lookupTables;
    EditRights m_rights;
    FirstShow m_firstShow;
    bool m_commitsHeld = false;
    int m_choice = -1;

    QTabWidget* PageControl1 = nullptr;
    QComboBox* cboxSOGEFELT = nullptr;
    QLineEdit* edSOGEFTER = nullptr;
    DbGrid* DBGrid1 = nullptr;
    QVBoxLayout* m_fieldColumn = nullptr;
    QList<FieldControls> m_fields;
    QHBoxLayout* m_buttonRow = nullptr;
    QPushButton* BitBtnOPRET = nullptr;
    QPushButton* BitBtnGEM = nullptr;
    QPushButton* BitBtnSLET = nullptr;
    QPushButton* BitBtnLUK = nullptr;
    EditStatusBar* StatusBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Opret1 = nullptr;
    QAction* Gem1 = nullptr;
    QAction* Slet1 = nullptr;
};

} // namespace mandrol
