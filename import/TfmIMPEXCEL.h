#pragma once

#include "import/DeMarsImport.h"
#include "ui/MessageService.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace mandrol
{

class CellTable;

// Imports the persons of a DeMars workbook into STAMKORT. The main window does not open it
// while a record card is open, since the card would later write its older values back.
class TfmIMPEXCEL : public QDialog
{
    Q_OBJECT

public:
    static const QString Caption;
    static constexpr QSize DesignSize{400, 195}; // taller when its texts need it

    explicit TfmIMPEXCEL(QWidget* parent = nullptr);

    // Shows the refusal and returns true when `mainWindow` has a record card open.
    static bool refusedWhileRecordCardOpen(QWidget* mainWindow);

    // Annuller, Escape and the close box do nothing while the import runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createPage();
    QWidget* createFileGroup();
    QWidget* createButtons();
    void fitToContents();
    void sbOPENClick();
    void BitBtnIMPORTClick();
    void importFile();
    void importCells(const CellTable& cells);
    void showProgress(int done, int total);
    // None when the user stopped waiting for another workstation's import.
    std::optional<Message> importOutcome(const CellTable& cells);
    static QString stoppedText(const DeMarsImport::Stopped& stop, int total);

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edFileName = nullptr;
    QPushButton* sbOPEN = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtnIMPORT = nullptr;
    QPushButton* BitBtnANNULLER = nullptr;
    bool m_running = false;
};

} // namespace mandrol
