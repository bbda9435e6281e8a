#pragma once

#include <QTimer>
#include <QWidget>

namespace mandrol
{

// A small looping busy animation (24 x 24): a ring of dots with one bright dot running round.
// It plays while it is visible.
class BusyAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit BusyAnimation(QWidget* parent = nullptr);

    bool isPlaying() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int Dots = 8;

    QTimer m_timer;
    int m_frame = 0;
};

} // namespace mandrol
