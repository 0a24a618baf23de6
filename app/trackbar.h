#pragma once

#include <QSlider>
#include <QTimer>

namespace pakuma {

// A horizontal slider that reports when the user lets go of it: the left
// mouse button released after a press (a thumb drag or a click on the
// groove alike), a key that moved it released, or the wheel come to rest.
// Other mouse buttons neither move it nor release it.
class CTrackbar : public QSlider {
    Q_OBJECT
public:
    // How long the wheel must rest before its moves count as released.
    static constexpr int kWheelRestMs = 300;

    explicit CTrackbar(QWidget* parent = nullptr);

    // Range and tick spacing; the page step is a fifth of the range.
    void SetRange(int minimum, int maximum, int tickInterval);

signals:
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Release();

    bool m_pressed = false;
    bool m_movedByKey = false;
    QTimer m_wheelRest;
};

} // namespace pakuma
