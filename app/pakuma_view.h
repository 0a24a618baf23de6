#pragma once

#include <QWidget>

namespace pakuma {

class CMainFrame;

// The preview: shows the renderer's canvas one to one at its top-left and
// tells the frame whenever its size changes.
class CPakumaView : public QWidget {
    Q_OBJECT
public:
    explicit CPakumaView(CMainFrame* frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CMainFrame* m_frame;
};

} // namespace pakuma
