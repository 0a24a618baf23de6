#include "platform/pixels/polygon_filler.h"
#include "render/box_renderer.h"
#include "render/crt_random.h"
#include "render/grey_fade.h"
#include "render/smooth_shadow.h"
#include "render/wide_math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pakuma {
namespace {

// The values every piece of the shadow shares.
struct ShadowFrame {
    BoxLayout l;
    std::int64_t n = 0;      // number of bands
    double step = 0;         // grey added per band of distance from the box
    std::int64_t groundY = 0;
    double tanTheta = 0;
    double rise = 0;         // how far the run climbs to its far tip
};

// Band i as a nine-cornered polygon: from the far left ground corner up the
// run to the rounded tip, back along a line parallel to the right face's
// bottom edge, and down to the ground row.
std::array<Point64, 9> BandCorners(const ShadowFrame& f, std::int64_t i, std::int64_t tipY, std::int64_t h,
                                   std::int64_t rightWidth, std::int64_t midRow)
{
    const std::int64_t x = f.l.cX + i;
    return {{{f.l.xL, f.groundY},
             {x, tipY},
             {x, tipY - 1},
             {x, tipY - 2},
             {x + 1, tipY - 2},
             {x + 2, tipY - 3},
             {x + 3, tipY - 4},
             {f.l.cX + rightWidth + i, midRow - h},
             {f.l.cX + rightWidth + f.l.dx + 5, f.groundY}}};
}

int BandGrey(const ShadowFrame& f, std::int64_t r, std::int32_t intensity, CrtRandom& noise)
{
    const std::int64_t g = std::min<std::int64_t>(
        255, TruncToInt(static_cast<double>(255 - std::int64_t{intensity}) + static_cast<double>(r) * f.step));
    // One noise value per band, drawn whether or not the band is visible.
    const std::int64_t noisy = g - noise.Next() % 5;
    return static_cast<int>(std::max<std::int64_t>(noisy, 0));
}

// Anti-aliased bands cost the rasteriser about 50 ns per pixel of outline,
// where filled whole they cost a small fraction of that, and the outlines
// grow with the square of the shadow's length. Bands whose outlines add up
// to more than this (at 45 degrees, shadows over about 1300 pixels: some
// 900 or more bands a pixel apart, neighbours under a third of a grey
// level apart besides the noise) are filled whole, so that no setting
// makes the shadow take minutes.
constexpr std::int64_t kAntialiasedOutline = std::int64_t{1} << 21;

// Whether the n bands' outlines within the drawn area, measured around
// their bounding boxes, add up to no more than kAntialiasedOutline.
template <typename Band>
bool AntialiasingAffordable(std::int64_t n, const Band& band, std::int64_t right, std::int64_t height)
{
    std::int64_t outline = 0;
    for (std::int64_t i = 0; i < n && outline <= kAntialiasedOutline; ++i) {
        std::int64_t tipY = 0;
        const Rect64 drawn = Intersect(BoundingBox(band(i, tipY)), {0, 0, right, height});
        outline += 2 * (drawn.width + drawn.height);
    }
    return outline <= kAntialiasedOutline;
}

// Where a row truncated toward zero from v lies on average.
double TruncatedOnAverage(double v) { return v >= 0.0 ? v - 0.5 : v + 0.5; }

} // namespace

void CBoxRenderer::DrawShadow()
{
    ShadowFrame f;
    f.l = m_renderLayout;
    f.n = std::min(f.l.dx, kMaxBands);
    // The bands are read back only left of the left face, under it for the
    // floor shadow and at the far ground corner; nothing right of this is
    // drawn or read on the scratch surface.
    const std::int64_t drawnRight = std::max(f.l.cX + f.n + m_settings.leftWidth, f.l.xL + 1);
    PrepareScratch(drawnRight);
    Require(m_scratchDC);
    f.step = f.n > 0 ? static_cast<double>(m_settings.shadowIntensity) / static_cast<double>(f.n) : 0.0;
    f.groundY = f.l.cY + m_settings.totalHeight - f.l.dL;
    f.tanTheta = std::tan(f.l.theta);
    f.rise = m_settings.shadowLength * std::sin(f.l.theta);
    const std::int64_t bottom = f.l.cY + m_settings.totalHeight;
    const std::int64_t midRow = f.l.cY + (std::int64_t{m_settings.rightHeight} + m_settings.leftHeight) / 2;
    const auto band = [&](std::int64_t i, std::int64_t& tipY) {
        const double h = static_cast<double>(f.n - i) * f.tanTheta;
        tipY = bottom - TruncToInt(static_cast<double>(f.l.dL) + h);
        return BandCorners(f, i, tipY, TruncToInt(h), m_settings.rightWidth, midRow);
    };
    {
        PolygonFiller filler(m_scratchDC);
        filler.SetAntialiased(m_options.smooth && AntialiasingAffordable(f.n, band, drawnRight, f.l.canvasH));
        filler.ClipRight(drawnRight);
        for (std::int64_t i = 0; i < f.n; ++i) {
            const int grey = BandGrey(f, f.n - i, m_settings.shadowIntensity, m_noise);
            std::int64_t tipY = 0;
            filler.Fill(band(i, tipY), Grey(grey));
            DrawTipFade(f.l.cX + i, tipY, f.n, i);
        }
    }
    // Everything left of the left face is replaced, over the full height.
    // Where both surfaces are white there, only what was drawn needs copying.
    const Rect64 strip{0, 0, f.l.cX + f.n, f.l.canvasH};
    const Rect64 copied = IsEmpty(Intersect(m_canvasDC.DirtyRect(), strip))
        ? Intersect(m_scratchDC.DirtyRect(), strip)
        : strip;
    m_canvasDC.CopyFrom(m_scratchDC, copied, copied.x, copied.y);
    DrawFloorShadow(f.l.xL, f.groundY, f.l.cX + f.n);
}

void CBoxRenderer::PrepareScratch(std::int64_t drawnRight)
{
    // The canvas's size, so that polygons are rasterised exactly as on the
    // canvas, but only the strip the shadow uses is whitened: the rest of a
    // fresh surface is never touched and takes no memory.
    m_scratchDC.Allocate(m_canvasWidth, m_canvasHeight);
    m_scratchDC.FillWhiteLeftOf(drawnRight);
}

void CBoxRenderer::DrawTipFade(std::int64_t x, std::int64_t y, std::int64_t n, std::int64_t i)
{
    const BoxLayout& l = m_renderLayout;
    const int grey = RedOf(m_scratchDC.Pixel(x, y));
    const double rise = m_settings.shadowLength * std::sin(l.theta);
    const double span = static_cast<double>(std::int64_t{m_settings.leftWidth} + n);
    // The fade ends on the line from the run's far tip to the box's front
    // bottom corner.
    const double end = static_cast<double>(l.cY + m_settings.totalHeight)
        - (rise + static_cast<double>(l.dL)) * static_cast<double>(std::int64_t{m_settings.leftWidth} + n - i) / span + 1.0;
    if (m_options.smooth) {
        // The tip's row and the fade's end unrounded, as they lie on average.
        const double tipDepth = static_cast<double>(l.dL) + static_cast<double>(n - i) * std::tan(l.theta);
        const double top = static_cast<double>(l.cY + m_settings.totalHeight) - TruncatedOnAverage(tipDepth);
        DrawSmoothTipFade(m_scratchDC, x, y, top, TruncatedOnAverage(end) - top, grey);
        return;
    }
    const std::int64_t len = TruncToInt(end) - y;
    if (len <= 0 || grey >= 255)
        return;
    const double rate = (255 - grey) / (static_cast<double>(len) * 2.5);
    WriteGreyFade(m_scratchDC, x, y, grey, rate, kEndlessFade, true);
}

void CBoxRenderer::DrawFloorShadow(std::int64_t x0, std::int64_t y0, std::int64_t w0)
{
    const BoxLayout& l = m_renderLayout;
    const double rise = m_settings.shadowLength * std::sin(l.theta);
    const double span = static_cast<double>(std::int64_t{m_settings.leftWidth} + (w0 - l.cX));
    const std::int64_t bottom = l.cY + m_settings.totalHeight;
    // Columns off the canvas change nothing visible; x0 is read afresh for
    // each column because a fade may have written it.
    const std::int64_t first = std::max<std::int64_t>(0, -w0);
    const std::int64_t last = std::min<std::int64_t>(m_settings.leftWidth, l.canvasW - w0);
    // In smooth mode the fade starts under the face's anti-aliased edge and
    // ends on the unrounded line, on which the stair-step ends lie on average.
    const FaceShape face{w0, m_settings.leftWidth, l.cY, m_settings.totalHeight, l.dL, true};
    const double slope = (rise + static_cast<double>(l.dL)) / span;
    const EdgeLine end{static_cast<double>(bottom) + 0.5 - slope * (static_cast<double>(m_settings.leftWidth) + 0.5), slope};
    for (std::int64_t k = first; k < last; ++k) {
        const int g0 = RedOf(m_scratchDC.Pixel(x0, y0));
        if (m_options.smooth) {
            DrawSmoothFloorColumn(m_canvasDC, m_scratchDC, face, k, end, g0, m_blend.sourceConstantAlpha);
            continue;
        }
        const std::int64_t x = w0 + k;
        const std::int64_t e = (m_settings.leftWidth - k) * (std::int64_t{m_settings.totalHeight} - m_settings.leftHeight) / 2 / m_settings.leftWidth;
        const std::int64_t yTop = bottom - e;
        const std::int64_t yLine = TruncToInt(static_cast<double>(bottom)
                                              - (rise + static_cast<double>(l.dL))
                                                  * static_cast<double>(m_settings.leftWidth - k) / span);
        const std::int64_t cnt = yLine - yTop;
        if (cnt > 0)
            WriteGreyFade(m_scratchDC, x, yTop + 1, g0, (255 - g0) / (static_cast<double>(cnt) * 2.5), cnt,
                          false);
        if (cnt + 3 > 0)
            m_canvasDC.BlendFrom(m_scratchDC, {x, yTop, 1, cnt + 3}, m_blend.sourceConstantAlpha);
    }
}

} // namespace pakuma
