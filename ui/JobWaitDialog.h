#pragma once

#include "data/JobLock.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace mandrol
{

// Shown while a bulk job waits for another workstation's run of it, with the time left and
// Annuller; it appears only once the job turned out to be held, so a free job starts unseen.
class JobWaitDialog : public QDialog
{
    Q_OBJECT

public:
    JobWaitDialog(QWidget* parent, const QString& caption);

    // JobLock's waiting report: shows the window, keeps the program answering, and stops the
    // wait when the user chose Annuller.
    JobLock::Waiting waiting();

private:
    bool stillWaiting(std::chrono::milliseconds waited);

    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtnANNULLER = nullptr;
    bool m_cancelled = false;
};

} // namespace mandrol
