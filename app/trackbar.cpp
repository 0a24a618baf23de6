#include "app/trackbar.h"

#include <QMouseEvent>

namespace pakuma {

CTrackbar::CTrackbar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    setFocusPolicy(Qt::StrongFocus);
}

void CTrackbar::SetRange(int minimum, int maximum, int tickInterval)
{
    setRange(minimum, maximum);
    setTickInterval(tickInterval);
    setPageStep(std::max(1, (maximum - minimum) / 5));
}

void CTrackbar::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    QSlider::mousePressEvent(event);
}

void CTrackbar::mouseReleaseEvent(QMouseEvent* event)
{
    QSlider::mouseReleaseEvent(event);
    if (m_pressed) {
        m_pressed = false;
        emit released();
    }
}

} // namespace pakuma
