#include "render/smooth_shadow.h"

#include "render/pixel_share.h"

#include <algorithm>
#include <cmath>

namespace pakuma {
namespace {

// The first row at or below canvas y, and the first row wholly below it,
// both kept within [0, height].
std::int64_t RowFrom(double y, std::int64_t height)
{
    if (!(y > 0.0))
        return 0;
    return y >= static_cast<double>(height) ? height : static_cast<std::int64_t>(std::floor(y));
}

std::int64_t RowPast(double y, std::int64_t height)
{
    if (!(y > 0.0))
        return 0;
    return y >= static_cast<double>(height) ? height : static_cast<std::int64_t>(std::ceil(y));
}

int Level(double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }

// A fade shorter than this shows nothing: it covers no visible part of a pixel.
constexpr double kLeastFade = 1e-6;

} // namespace

double EdgeLine::ShareAbove(std::int64_t k, std::int64_t r, double shift) const
{
    return PixelShareAbove(At(static_cast<double>(k)) + shift - static_cast<double>(r), slope);
}

double FadeGrey(int start, double rate, double j)
{
    if (!(j > 0.0))
        return start;
    const double added = rate * j * (j + 1.0) / 2.0 - j / 2.0;
    return std::min(255.0, static_cast<double>(start) + std::max(0.0, added));
}

void DrawSmoothTipFade(Surface& scratch, std::int64_t x, std::int64_t tipY, double top, double length, int grey)
{
    if (!(length > 0.0) || grey >= 255 || x < 0 || x >= scratch.Width())
        return;
    const double rate = (255 - grey) / (length * 2.5);
    const auto levelAt = [&](std::int64_t r) { return Level(FadeGrey(grey, rate, static_cast<double>(r) - top)); };
    const std::int64_t first = std::max<std::int64_t>(tipY, 0);
    // As in the stair-step mode the fade ends with its first white pixel.
    std::int64_t end = first;
    while (end < scratch.Height())
        if (levelAt(end++) >= 255)
            break;
    if (first >= end)
        return;
    const Surface::Pixels px = scratch.Lock({x, first, 1, end - first});
    for (std::int64_t r = first; r < end; ++r)
        px.At(x, r) = ToArgb(Grey(levelAt(r)));
}

void DrawSmoothFloorColumn(Surface& canvas, Surface& scratch, const FaceShape& face, std::int64_t k,
                           const EdgeLine& end, int start, int alpha)
{
    const std::int64_t x = face.firstX + k;
    if (x < 0 || x >= canvas.Width() || x >= scratch.Width())
        return;
    const double u = static_cast<double>(k);
    const double top = static_cast<double>(face.top);
    // The fade starts a row below the face's edge; its rate follows its
    // unrounded length at the column's middle.
    const double fadeTop = top + face.BottomEdge(u + 0.5) + 1.0;
    const double length = end.At(u + 0.5) - fadeTop;
    const bool fades = length > kLeastFade;
    const double rate = fades ? (255 - start) / (length * 2.5) : 0.0;
    const std::int64_t height = std::min(canvas.Height(), scratch.Height());
    const std::int64_t r0 = RowFrom(top + std::min(face.BottomEdge(u), face.BottomEdge(u + 1.0)), height);
    const std::int64_t r1 = RowPast(std::max(end.At(u), end.At(u + 1.0)) + 2.0, height);
    if (r0 >= r1)
        return;
    const Surface::Pixels out = canvas.Lock({x, r0, 1, r1 - r0});
    const Surface::Pixels layer = scratch.Lock({x, r0, 1, r1 - r0});
    const double opacity = alpha / 255.0;
    // Pixels the face covers in part are blended only where the face is not,
    // over what lies under the face there: the first pixel below it.
    const std::int64_t clear = RowPast(top + std::max(face.BottomEdge(u), face.BottomEdge(u + 1.0)), height);
    const std::uint32_t underFace = clear < height ? out.At(x, clear) : 0xFFFFFFFFu;
    for (std::int64_t r = r0; r < r1; ++r) {
        const std::int64_t faceRow = r - face.top;
        const double blended = end.ShareAbove(k, r, 2.0) - face.ShareAboveBottom(k, faceRow, 0.0);
        if (blended <= 0.0)
            continue;
        const double faded = fades ? std::clamp(end.ShareAbove(k, r, 0.0) - face.ShareAboveBottom(k, faceRow, 1.0),
                                                0.0, blended)
                                   : 0.0;
        std::uint32_t& below = layer.At(x, r);
        const double old = RedOf(FromArgb(below));
        const double grey = FadeGrey(start, rate, static_cast<double>(r) - fadeTop);
        below = ToArgb(Grey(Level(old + faded * (grey - old))));
        const double over = faded * grey + (blended - faded) * old;
        std::uint32_t& to = out.At(x, r);
        const std::uint32_t under = r < clear ? underFace : to;
        std::uint32_t mixed = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const double d = (to >> shift) & 0xFF;
            const double b = (under >> shift) & 0xFF;
            mixed |= static_cast<std::uint32_t>(Level(d + opacity * (over - blended * b))) << shift;
        }
        to = mixed;
    }
}

} // namespace pakuma
