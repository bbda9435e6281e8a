#pragma once

#include "ui/MessageService.h"

#include <QDialog>
#include <optional>

class QProgressBar;
class QPushButton;
class QTabWidget;

namespace mandrol
{

// Brings every member's enkadrering up to date from the service periods. The main window does
// not open it while a record card is open, since the card keeps its own copy of the members.
class TfmBeregnEnkadrering : public QDialog
{
    Q_OBJECT

public:
    explicit TfmBeregnEnkadrering(QWidget* parent = nullptr);

    // Annuller, Escape and the close box do nothing while the calculation runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createPage();
    QWidget* createButtons();
    void BitBtn2Click();
    // False when another workstation's run kept it, or the user stopped waiting for that run.
    bool takeJobLock();
    // The failure to show, if any.
    std::optional<Message> calculate();
    void setRunning(bool running);

    QTabWidget* PageControl1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // "&Beregn"
    QPushButton* BitBtn1 = nullptr; // "&Annuller"
    bool m_running = false;
};

} // namespace mandrol
