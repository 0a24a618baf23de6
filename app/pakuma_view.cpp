#include "app/pakuma_view.h"

#include "app/main_frame.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

namespace pakuma {

CPakumaView::CPakumaView(CMainFrame* frame)
    : QWidget(frame)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("preview"));
    setAutoFillBackground(true); // the window background shows until the first render
    setAccessibleName(QCoreApplication::translate("Window", "Box picture"));
    setToolTip(QCoreApplication::translate("Window", "The box picture as Save writes it; drop one or two images here to set the faces"));
}

void CPakumaView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_frame->DrawPreview(painter);
}

void CPakumaView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    // Reports made while the frame is still being built are not passed on.
    if ((size.width() == 0 && size.height() == 0) || !m_frame->IsMainWindow())
        return;
    m_frame->OnViewSized(size.width(), size.height());
}

void CPakumaView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWindow* window = this->window()->windowHandle();
    if (m_watchingScreen || !window)
        return;
    m_watchingScreen = true;
    connect(window, &QWindow::screenChanged, this, [this] {
        if (m_frame->IsMainWindow())
            m_frame->ReportViewSize();
    });
}

} // namespace pakuma
