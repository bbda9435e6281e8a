#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

namespace mandrol
{

class BusyAnimation;

// The splash window of the start-up, and again the about box ("Om Mandrol").
// Either use frees the window when it closes.
class TfmSPLASH : public QDialog
{
    Q_OBJECT

public:
    static constexpr QSize ClientSize{553, 261};

    explicit TfmSPLASH(QWidget* parent = nullptr);

    // Serves as splash: the bar counts `steps`, no border icons, clicks and closing ignored
    // until the start-up frees the window.
    void startAsSplash(int steps);
    void stepProgress();
    bool servesAsSplash() const { return m_servesAsSplash; }

    // A fresh about box, to be run modally; it frees itself when closed.
    static TfmSPLASH* createAboutBox();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* Image1;
    QLabel* Logo;
    QLabel* lblTITLE;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QProgressBar* ProgressBar1;
    QLabel* lblSTART;
    BusyAnimation* Animate1;
    QTimer* Timer1;

    QLabel* addLabel(const QRect& designGeometry);
    void fillVersionLabels();
    void Timer1Timer();

    bool m_servesAsSplash = false;
};

} // namespace mandrol
