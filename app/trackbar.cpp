/*
 * Tracks how a move began so that released fires once per gesture. A gesture is a left-button
 * press, a key that changed the value, or a wheel turn that restarts a single-shot rest timer.
 * Release stops the timer and clears the key flag, so a single release ends whichever gesture was
 * under way.
 */
#include "app/trackbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace pakuma {

CTrackbar::CTrackbar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    setFocusPolicy(Qt::StrongFocus);
    m_wheelRest.setSingleShot(true);
    m_wheelRest.setInterval(kWheelRestMs);
    connect(&m_wheelRest, &QTimer::timeout, this, &CTrackbar::Release);
}

void CTrackbar::SetRange(int minimum, int maximum, int tickInterval)
{
    setRange(minimum, maximum);
    setTickInterval(tickInterval);
    // E.g. range 0..100 gives a page step of 20; a range under 5 still steps by 1.
    setPageStep(std::max(1, (maximum - minimum) / 5));
}

void CTrackbar::Release()
{
    m_wheelRest.stop();
    m_movedByKey = false;
    emit released();
}

void CTrackbar::mousePressEvent(QMouseEvent* event)
{
    // Ignored, so the event passes to the parent and the slider neither moves nor releases.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    QSlider::mousePressEvent(event);
}

void CTrackbar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        QSlider::mouseMoveEvent(event);
}

void CTrackbar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    QSlider::mouseReleaseEvent(event);
    m_pressed = false;
    Release();
}

void CTrackbar::keyPressEvent(QKeyEvent* event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    // A key that leaves the value alone, such as an arrow at the end of the range, causes no
    // release.
    if (value() != before)
        m_movedByKey = true;
}

void CTrackbar::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    // Held keys repeat; only the last, real release counts.
    if (m_movedByKey && !event->isAutoRepeat())
        Release();
}

void CTrackbar::wheelEvent(QWheelEvent* event)
{
    const int before = value();
    QSlider::wheelEvent(event);
    // Each move restarts the timer, so released comes kWheelRestMs after the last move.
    if (value() != before)
        m_wheelRest.start();
}

} // namespace pakuma
