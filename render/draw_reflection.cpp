#include "render/box_renderer.h"
#include "render/wide_math.h"

#include <algorithm>
#include <utility>

namespace pakuma {
namespace {

int ClampChannel(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, 255)); }

// Mirrors one face column below its bottom row yb, lightening each copied
// pixel more the farther it lies from the face.
void ReflectColumn(Surface& canvas, std::int64_t x, std::int64_t yb, std::int64_t length,
                   std::int64_t intensity)
{
    if (x < 0 || x >= canvas.Width())
        return;
    // Rows written outside the canvas are dropped, so they are not computed.
    const std::int64_t first = std::max<std::int64_t>(0, -yb);
    const std::int64_t last = std::min<std::int64_t>(length, canvas.Height() - yb);
    for (std::int64_t j = first; j < last; ++j) {
        const ColorRef c = canvas.Pixel(x, yb - j);
        const int r = RedOf(c), g = GreenOf(c), b = BlueOf(c);
        const std::int64_t m = std::min({r, g, b});
        const std::int64_t lo = (255 - m) * (255 - intensity) / 255;
        const double v = static_cast<double>(255 - lo - m) / static_cast<double>(length)
                * static_cast<double>(j)
            + static_cast<double>(lo);
        canvas.SetPixel(x, yb + j,
                        MakeColorRef(ClampChannel(TruncToInt(r + v)), ClampChannel(TruncToInt(g + v)),
                                     ClampChannel(TruncToInt(b + v))));
    }
}

} // namespace

void CBoxRenderer::DrawReflection()
{
    const BoxLayout l = Layout();
    const std::int64_t bottom = l.cY + m_totalHeight - 1;
    // Columns off the canvas reflect nothing visible and are skipped.
    const auto visible = [&l](std::int64_t firstX, std::int64_t width) {
        return std::pair{std::max<std::int64_t>(0, -firstX), std::min<std::int64_t>(width, l.canvasW - firstX)};
    };
    const auto [rightFirst, rightEnd] = visible(l.xF, m_rightWidth);
    for (std::int64_t i = rightFirst; i < rightEnd; ++i)
        ReflectColumn(m_canvasDC, l.xF + i, bottom - l.dR * i / m_rightWidth, m_reflectionLength,
                      m_reflectionIntensity);
    // From the front edge outward; no reflected pixel is read again, so the
    // order does not change the result.
    const auto [leftFirst, leftEnd] = visible(l.xL, m_leftWidth);
    for (std::int64_t c = leftEnd - 1; c >= leftFirst; --c)
        ReflectColumn(m_canvasDC, l.xL + c, bottom - l.dL * (m_leftWidth - c) / m_leftWidth,
                      m_reflectionLength, m_reflectionIntensity);
}

} // namespace pakuma
