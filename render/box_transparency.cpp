#include "render/box_renderer.h"

#include <algorithm>

namespace pakuma {
namespace {

// Draws the same box with both faces solid black and no shadow. Over white,
// each pixel then says how much of it the faces and their reflection cover:
// 0 where a face is, 255 - Ir where the reflection starts, 255 on the
// background, and between these on edges and along the fade.
class CoverageRenderer : public CBoxRenderer {
protected:
    Image LoadFaceImage(const QString& /*path*/, QSize /*leastSize*/) const override
    {
        QImage black(1, 1, QImage::Format_RGB32);
        black.fill(Qt::black);
        return Image(std::move(black));
    }
};

int MinChannel(QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}); }

// The picture over white, un-composited: alpha is what the faces and the
// reflection cover, but at least what the pixel's own darkness needs (the
// shadow, black with alpha 255 - g, or the floor shadow over the
// reflection). The colour is then p = P - (255 - a) in premultiplied form,
// which composited over white as p + 255 - a gives back P exactly.
QImage Unblend(const QImage& onWhite, const QImage& coverage)
{
    QImage out(onWhite.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return out;
    for (int y = 0; y < out.height(); ++y) {
        const auto* picture = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        const auto* covered = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = picture[x];
            const int a = 255 - std::min(MinChannel(covered[x]), MinChannel(p));
            const int lift = 255 - a;
            row[x] = qRgba(qRed(p) - lift, qGreen(p) - lift, qBlue(p) - lift, a);
        }
    }
    return out;
}

} // namespace

QImage CBoxRenderer::TransparentCanvas() const
{
    if (m_noSurfaces || m_canvasDC.IsNull())
        return {};
    CoverageRenderer coverage;
    coverage.SetRenderOptions(m_options);
    // Its black stand-in pictures have proportions of their own.
    std::optional<View3DSettings> view = m_view3d;
    if (view && !view->box)
        view->box = m_view3dProportions;
    coverage.SetView3D(view);
    for (const SettingGroup group : kSettingGroups)
        coverage.TakeSettings(m_settings, group);
    coverage.SetSwitches(false, m_settings.useReflection != 0);
    coverage.SetImagePaths(m_leftImagePath, m_rightImagePath);
    coverage.SetSize(m_canvasDC.Width(), m_canvasDC.Height());
    if (!coverage.Render().Drawn() || coverage.Canvas().IsNull())
        return {};
    return Unblend(m_canvasDC.Image(), coverage.Canvas().Image());
}

} // namespace pakuma
