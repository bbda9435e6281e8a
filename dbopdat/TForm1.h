#pragma once

#include "dbopdat/DbopdatDialogs.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace mandrol
{

class ConfigFile;

namespace fb
{
class Attachment;
class Transaction;
} // namespace fb

// The database update tool's window: runs an update script statement by statement against the
// database named in MANDROL.ini and commits everything when the window is closed.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(DbopdatDialogs dialogs = DbopdatDialogs::native(), QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    QGroupBox* createImportantGroup();
    QGroupBox* createScriptGroup();
    QWidget* createButtons();

    void FormShow();
    void endProgram(const QString& text);
    void connectDatabase(const ConfigFile& config, const QString& location);
    void SpeedButton1Click();
    void BitBtnUDFORClick();
    void runScript(int& executed);
    void setRunning(bool running);
    void commitTransaction();
    void showError(const QString& text);

    DbopdatDialogs m_dialogs;
    QLineEdit* edDB = nullptr;
    QLineEdit* edOpdateringsfil = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtnUDFOR = nullptr;
    QPushButton* BitBtnLUK = nullptr;
    QStringList Memo1; // the chosen script's lines
    // Declared in this order so that the transaction ends before its connection.
    std::unique_ptr<fb::Attachment> IBDatabase1;
    std::unique_ptr<fb::Transaction> IBTransaction1;
    bool m_started = false;
    bool m_running = false;
};

} // namespace mandrol
