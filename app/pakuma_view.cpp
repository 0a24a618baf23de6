#include "app/pakuma_view.h"

#include "app/main_frame.h"

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>
#include <QtMath>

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

namespace {

// Light squares, so that the picture's own white and shadow stay readable.
QBrush Checkerboard()
{
    constexpr int kSquare = 8;
    QImage tile(2 * kSquare, 2 * kSquare, QImage::Format_RGB32);
    tile.fill(QColor(255, 255, 255));
    QPainter painter(&tile);
    painter.fillRect(kSquare, 0, kSquare, kSquare, QColor(224, 224, 224));
    painter.fillRect(0, kSquare, kSquare, kSquare, QColor(224, 224, 224));
    return QBrush(tile);
}

} // namespace

void CPakumaView::Show(Picture picture)
{
    m_picture = std::move(picture);
    update();
}

void CPakumaView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture in device pixels onto the same device pixels, unscaled.
    const qreal ratio = m_picture.ratio;
    const QRectF device(0, 0, qCeil(width() * ratio), qCeil(height() * ratio));
    const QRectF target(QPointF(0, 0), device.size() / ratio);
    if (m_picture.overCheckerboard)
        painter.fillRect(target, Checkerboard());
    if (!m_picture.image.isNull())
        painter.drawImage(target, m_picture.image, device);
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
