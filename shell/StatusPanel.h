#pragma once

#include <QLabel>

namespace mandrol
{

// One panel of a status bar: it asks for its design width but, like the panels of the
// system's status bars, gives way when the window is narrower.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    StatusPanel(int width, Qt::Alignment alignment, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_width;
};

} // namespace mandrol
