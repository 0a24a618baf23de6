#pragma once

#include <QSlider>

namespace pakuma {

// A horizontal slider that reports when the mouse lets go of it after any
// press: a thumb drag or a click on the groove alike. Keyboard moves report
// nothing; the next release takes over their position.
class CTrackbar : public QSlider {
    Q_OBJECT
public:
    explicit CTrackbar(QWidget* parent = nullptr);

    // Range and tick spacing; the page step is a fifth of the range.
    void SetRange(int minimum, int maximum, int tickInterval);

signals:
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace pakuma
