#pragma once

#include <QLabel>

namespace mandrol
{

// One panel of a status bar: its design width converted by the size rule, never narrower
// than its widest fixed-form text or the text it shows. A panel that gives way (like the
// panels of the main window's bar) may be squeezed when the window is narrower.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    enum class Squeeze { Never, GivesWay };

    StatusPanel(int designWidth, Qt::Alignment alignment, QWidget* parent = nullptr,
                const QString& widestText = {}, Squeeze squeeze = Squeeze::Never);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width `text` needs in this panel, frame and margins included.
    int widthFor(const QString& text) const;

private:
    int m_designWidth;
    QString m_widestText;
    Squeeze m_squeeze;
};

} // namespace mandrol
