#include "render/smooth_reflection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pakuma {
namespace {

using Colour = std::array<double, 3>;

Colour Channels(std::uint32_t argb)
{
    return {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF)};
}

// The face's own colours for rows [first, first + count) of column k, read
// from the canvas: rows half or more covered have the white they were
// blended with taken out again, and rows below them repeat the last such
// row, so that the mirror never shows the white the edge was mixed with.
std::vector<Colour> FaceColours(const Surface& canvas, const FaceShape& face, std::int64_t k, std::int64_t first,
                                std::int64_t count, std::int64_t bottomBand)
{
    std::vector<Colour> rows(static_cast<std::size_t>(count));
    const std::int64_t x = face.firstX + k;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t r = first + i;
        const Colour seen = Channels(ToArgb(canvas.Pixel(x, face.top + r)));
        Colour& out = rows[static_cast<std::size_t>(i)];
        const double cover = r >= bottomBand ? face.Coverage(k, r) : 1.0;
        if (cover >= 0.5 || i == 0) {
            for (int c = 0; c < 3; ++c)
                out[c] = cover >= 0.5 ? std::clamp((seen[c] - (1.0 - cover) * 255.0) / cover, 0.0, 255.0) : seen[c];
        } else {
            out = rows[static_cast<std::size_t>(i - 1)];
        }
    }
    return rows;
}

// The stair-step mode's lightening, at a distance j that need not be whole.
Colour Lighten(const Colour& c, double j, double length, double intensity)
{
    const double m = std::min({c[0], c[1], c[2]});
    const double lo = (255.0 - m) * (255.0 - intensity) / 255.0;
    const double v = (255.0 - lo - m) / length * j + lo;
    return {std::clamp(c[0] + v, 0.0, 255.0), std::clamp(c[1] + v, 0.0, 255.0), std::clamp(c[2] + v, 0.0, 255.0)};
}

void ReflectColumn(Surface& canvas, const FaceShape& face, std::int64_t k, std::int64_t length,
                   std::int64_t intensity)
{
    const double u = static_cast<double>(k);
    const double b0 = face.BottomEdge(u), b1 = face.BottomEdge(u + 1.0);
    const double axis = face.BottomEdge(u + 0.5) - 0.5; // the middle of the face's last row
    const double reach = static_cast<double>(length - 1);
    const auto band = static_cast<std::int64_t>(std::floor(std::min(b0, b1)));
    // Rows wholly below the face and above the reflection's end.
    const auto fullFrom = static_cast<std::int64_t>(std::ceil(std::max(b0, b1)));
    const auto fullEnd = static_cast<std::int64_t>(std::floor(std::min(b0, b1) + reach));
    const auto end = static_cast<std::int64_t>(std::ceil(std::max(b0, b1) + reach));
    const std::int64_t r0 = std::max(band, -face.top);
    const std::int64_t r1 = std::min(end, canvas.Height() - face.top);
    if (r0 >= r1)
        return;
    // The mirror reads from twice the axis less the lowest row up to the seam.
    const auto readFirst = static_cast<std::int64_t>(std::floor(2.0 * axis - static_cast<double>(r1))) - 1;
    const auto readEnd = static_cast<std::int64_t>(std::ceil(std::max(b0, b1))) + 1;
    const std::vector<Colour> colours = FaceColours(canvas, face, k, readFirst, readEnd - readFirst, band);
    const auto colourAt = [&](std::int64_t r) {
        return colours[static_cast<std::size_t>(std::clamp(r, readFirst, readEnd - 1) - readFirst)];
    };
    const std::int64_t x = face.firstX + k;
    canvas.MarkDirty({x, face.top + r0, 1, r1 - r0});
    const Surface::Pixels px = canvas.Lock({});
    for (std::int64_t r = r0; r < r1; ++r) {
        const double j = std::max(0.0, static_cast<double>(r) + 0.5 - axis);
        // Linear interpolation between the two face rows around the mirror point.
        const double p = axis - j - 0.5;
        const auto below = static_cast<std::int64_t>(std::floor(p));
        const double t = p - static_cast<double>(below);
        const Colour a = colourAt(below), b = colourAt(below + 1);
        const Colour mirrored{a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
        const Colour lit = Lighten(mirrored, j, static_cast<double>(length), static_cast<double>(intensity));
        // The reflection shows where the pixel lies below the face and above
        // the reflection's end; the rest keeps what is there (face or white).
        const double share = r >= fullFrom && r < fullEnd
            ? 1.0
            : std::max(0.0, face.ShareAboveBottom(k, r, reach) - face.Coverage(k, r));
        std::uint32_t& dst = px.At(x, face.top + r);
        const Colour now = Channels(dst);
        std::uint32_t out = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
            const double v = now[c] + share * (lit[c] - 255.0);
            out |= static_cast<std::uint32_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)) << (16 - 8 * c);
        }
        dst = out;
    }
}

} // namespace

void ReflectSmoothFace(Surface& canvas, const FaceShape& face, std::int64_t first, std::int64_t end,
                       std::int64_t length, std::int64_t intensity)
{
    if (canvas.IsNull() || length <= 0 || face.width <= 0)
        return;
    for (std::int64_t k = first; k < end; ++k) {
        const std::int64_t x = face.firstX + k;
        if (x >= 0 && x < canvas.Width())
            ReflectColumn(canvas, face, k, length, intensity);
    }
}

} // namespace pakuma
