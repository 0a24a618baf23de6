#pragma once

#include <QWidget>

namespace pakuma {

class CMainFrame;

// The preview: shows the renderer's canvas one to one, in device pixels,
// at its top-left and tells the frame whenever its size changes, or its
// screen, whose pixel ratio may differ.
class CPakumaView : public QWidget {
    Q_OBJECT
public:
    explicit CPakumaView(CMainFrame* frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    CMainFrame* m_frame;
    bool m_watchingScreen = false;
};

} // namespace pakuma
