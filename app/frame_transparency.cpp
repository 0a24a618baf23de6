// The View menu's "Transparent Background": PNG saves get a transparent
// background, and the preview shows the picture over a checkerboard.
#include "app/main_frame.h"
#include "app/pakuma_view.h"
#include "app/profile.h"
#include "platform/codecs/image_format.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QtMath>

namespace pakuma {
namespace {

const QString kTransparentKey = QStringLiteral("View/Transparent Background");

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

ExportOptions Background(bool transparent)
{
    ExportOptions options;
    options.transparent = transparent;
    return options;
}

} // namespace

void CMainFrame::AddTransparentBackgroundItem(QMenu* view)
{
    m_transparentAction = AddRememberedToggle(
        view, QCoreApplication::translate("Window", "&Transparent Background"), QStringLiteral("transparentBackgroundAction"),
        QCoreApplication::translate("Window", "Save %1 pictures with a transparent background").arg(FormatNames(FormatTrait::HoldsAlpha)),
        kTransparentKey);
    m_worker.Apply([options = Background(m_transparentAction->isChecked())](CBoxRenderer& r) {
        r.SetExportOptions(options);
    });
    connect(m_transparentAction, &QAction::toggled, this, &CMainFrame::OnTransparentBackground);
}

void CMainFrame::OnTransparentBackground(bool on)
{
    m_worker.Apply([options = Background(on)](CBoxRenderer& r) { r.SetExportOptions(options); });
    UpdateTransparentPreview();
    m_view->update();
}

bool CMainFrame::TransparentBackground() const { return m_transparentAction && m_transparentAction->isChecked(); }

void CMainFrame::UpdateTransparentPreview()
{
    // Of the picture shown, which the settled renderer holds.
    m_transparentPreview = TransparentBackground() ? SettledRenderer().TransparentCanvas() : QImage();
}

void CMainFrame::DrawPreview(QPainter& painter) const
{
    // The canvas in device pixels onto the same device pixels, unscaled.
    const QRectF device(0, 0, qCeil(m_nViewWidth * m_previewRatio), qCeil(m_nViewHeight * m_previewRatio));
    const QRectF target(QPointF(0, 0), device.size() / m_previewRatio);
    if (TransparentBackground()) {
        painter.fillRect(target, Checkerboard());
        if (!m_transparentPreview.isNull())
            painter.drawImage(target, m_transparentPreview, device);
        return;
    }
    if (!m_canvas.isNull())
        painter.drawImage(target, m_canvas, device);
}

} // namespace pakuma
