#pragma once

#include <QFrame>

class QLabel;
class QProgressBar;

namespace mandrol
{

// The main window's wait panel (pnVENT): "Åbner stamkort. Vent..." and a progress bar, shown
// centred on the main window while a record card opens its tables.
class WaitPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr QSize DesignSize{200, 49};

    explicit WaitPanel(QWidget* parent);

    // Centres the panel on its parent and paints it at once; with a maximum above 0 the
    // progress bar shows 0 of that maximum, else it stays hidden.
    void showCentred(int progressMaximum);
    void setProgress(int value);
    void hidePanel();

    QLabel* label() const { return m_label; }
    QProgressBar* progressBar() const { return m_progress; }

private:
    QLabel* m_label;
    QProgressBar* m_progress;
};

} // namespace mandrol
