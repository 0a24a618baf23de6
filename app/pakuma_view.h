#pragma once

#include <QImage>
#include <QWidget>

namespace pakuma {

class CMainFrame;

// The preview: shows the picture it is given one to one, in device pixels,
// at its top-left and tells the frame whenever its size changes, or its
// screen, whose pixel ratio may differ.
class CPakumaView : public QWidget {
    Q_OBJECT
public:
    explicit CPakumaView(CMainFrame* frame);

    // A picture rendered at ratio device pixels per view pixel; one with a
    // transparent background is shown over a checkerboard.
    struct Picture {
        QImage image;
        qreal ratio = 1.0;
        bool overCheckerboard = false;
    };
    void Show(Picture picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CMainFrame* m_frame;
    Picture m_picture;
    bool m_watchingScreen = false;
};

} // namespace pakuma
