/*
 * Draws a turning ring of dots, driven by a timer that runs only between the show and hide events,
 * so a hidden widget causes no repaints. Each 100 ms tick advances the bright dot by one place, a
 * full turn in 0.8 seconds.
 */
#include "shell/BusyAnimation.h"

#include <QPainter>
#include <QtMath>

namespace mandrol
{

BusyAnimation::BusyAnimation(QWidget* parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % Dots;
        update();
    });
}

void BusyAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre = QRectF(rect()).center();
    // At width 24 this is 8.5; with the dots' radius of 2.5 the ring reaches 11, inside the edge
    // at 12.
    const double radius = width() / 2.0 - 3.5;
    for (int dot = 0; dot < Dots; ++dot) {
        // The dots fade behind the bright one, so the ring seems to turn.
        const int age = (m_frame - dot + Dots) % Dots;
        QColor colour(28, 44, 78);
        // Opacity falls from 1 at age 0 to 2/9 at age 7.
        colour.setAlphaF(1.0 - age / double(Dots + 1));
        painter.setBrush(colour);
        const double angle = 2 * M_PI * dot / Dots;
        painter.drawEllipse(centre + QPointF(radius * qCos(angle), radius * qSin(angle)), 2.5, 2.5);
    }
}

void BusyAnimation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void BusyAnimation::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

} // namespace mandrol
