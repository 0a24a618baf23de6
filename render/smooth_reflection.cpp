#include "render/smooth_reflection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pakuma {
namespace {

// A colour's channels in the order of a pixel's bytes (blue, green, red),
// the fourth 255 so that it is never the least; four at once for SIMD.
struct alignas(16) Colour {
    std::array<float, 4> c;
};

Colour Channels(std::uint32_t px)
{
    return {{float(px & 0xFF), float((px >> 8) & 0xFF), float((px >> 16) & 0xFF), 255.0f}};
}

// The canvas as read and written by the reflection, locked once.
struct Canvas {
    Surface& surface;
    Surface::Pixels px;
    std::int64_t width = 0;
    std::int64_t height = 0;

    // Outside the canvas reads as white, as the surface's own reads do.
    std::uint32_t Read(std::int64_t x, std::int64_t y) const
    {
        return x >= 0 && x < width && y >= 0 && y < height ? px.At(x, y) | 0xFF000000u : 0xFFFFFFFFu;
    }
};

// The face's own colours for rows [first, first + count) of column k, read
// from the canvas: rows half or more covered have the white they were
// blended with taken out again, and rows below them repeat the last such
// row, so that the mirror never shows the white the edge was mixed with.
void FaceColours(const Canvas& canvas, const FaceShape& face, std::int64_t k, std::int64_t first, std::int64_t count,
                 std::int64_t bottomBand, std::vector<Colour>& rows)
{
    rows.resize(static_cast<std::size_t>(count));
    const std::int64_t x = face.firstX + k;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t r = first + i;
        const Colour seen = Channels(canvas.Read(x, face.top + r));
        Colour& out = rows[static_cast<std::size_t>(i)];
        if (r < bottomBand) { // wholly the face's
            out = seen;
            continue;
        }
        const double cover = face.Coverage(k, r);
        if (cover >= 0.5) {
            for (int c = 0; c < 3; ++c)
                out.c[c] = static_cast<float>(std::clamp((seen.c[c] - (1.0 - cover) * 255.0) / cover, 0.0, 255.0));
            out.c[3] = 255.0f;
        } else if (i == 0) {
            out = seen;
        } else {
            out = rows[static_cast<std::size_t>(i - 1)];
        }
    }
}

// The stair-step mode's lightening, at a distance j that need not be
// whole: lo lifts the darkest channel part of the way to white, and the
// lift grows linearly to white at the reflection's length.
struct Lightening {
    float fade;      // (255 - intensity) / 255
    float perLength; // 1 / length
};

// The reflected pixel over `now`: the mirrored colour between a and b at
// t, lightened for distance j, covering `share` of the pixel.
std::uint32_t Reflected(const Colour& a, const Colour& b, float t, float j, float share, std::uint32_t now,
                        const Lightening& l)
{
#ifdef __SSE2__
    const __m128 zero = _mm_setzero_ps();
    const __m128 white = _mm_set1_ps(255.0f);
    const __m128 from = _mm_load_ps(a.c.data());
    const __m128 mirrored = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(_mm_load_ps(b.c.data()), from), _mm_set1_ps(t)));
    __m128 m = _mm_min_ps(mirrored, _mm_shuffle_ps(mirrored, mirrored, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128 lo = _mm_mul_ps(_mm_sub_ps(white, m), _mm_set1_ps(l.fade));
    const __m128 rise = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_sub_ps(white, lo), m), _mm_set1_ps(l.perLength)), _mm_set1_ps(j));
    const __m128 lit = _mm_min_ps(_mm_max_ps(_mm_add_ps(mirrored, _mm_add_ps(rise, lo)), zero), white);
    const __m128i under = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(now)), _mm_setzero_si128()),
                                             _mm_setzero_si128());
    __m128 out = _mm_add_ps(_mm_cvtepi32_ps(under), _mm_mul_ps(_mm_set1_ps(share), _mm_sub_ps(lit, white)));
    out = _mm_min_ps(_mm_max_ps(_mm_add_ps(out, _mm_set1_ps(0.5f)), zero), white);
    __m128i bytes = _mm_cvttps_epi32(out);
    bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
    return (static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu) | 0xFF000000u;
#else
    float mirrored[3];
    for (int c = 0; c < 3; ++c)
        mirrored[c] = a.c[c] + (b.c[c] - a.c[c]) * t;
    const float m = std::min({mirrored[0], mirrored[1], mirrored[2]});
    const float lo = (255.0f - m) * l.fade;
    const float v = (255.0f - lo - m) * l.perLength * j + lo;
    std::uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const float lit = std::min(std::max(mirrored[c] + v, 0.0f), 255.0f);
        const float under = static_cast<float>((now >> (8 * c)) & 0xFF);
        const float o = std::min(std::max(under + share * (lit - 255.0f) + 0.5f, 0.0f), 255.0f);
        out |= static_cast<std::uint32_t>(o) << (8 * c);
    }
    return out;
#endif
}

void ReflectColumn(const Canvas& canvas, const FaceShape& face, std::int64_t k, std::int64_t length,
                   std::int64_t intensity, std::vector<Colour>& colours)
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
    const std::int64_t r1 = std::min(end, canvas.height - face.top);
    if (r0 >= r1)
        return;
    // The mirror reads from twice the axis less the lowest row up to the seam.
    const auto readFirst = static_cast<std::int64_t>(std::floor(2.0 * axis - static_cast<double>(r1))) - 1;
    const auto readEnd = static_cast<std::int64_t>(std::ceil(std::max(b0, b1))) + 1;
    FaceColours(canvas, face, k, readFirst, readEnd - readFirst, band, colours);
    const auto colourAt = [&](std::int64_t r) -> const Colour& {
        return colours[static_cast<std::size_t>(std::clamp(r, readFirst, readEnd - 1) - readFirst)];
    };
    const std::int64_t x = face.firstX + k;
    canvas.surface.MarkDirty({x, face.top + r0, 1, r1 - r0});
    const Lightening lighten{static_cast<float>((255.0 - static_cast<double>(intensity)) / 255.0),
                             static_cast<float>(1.0 / static_cast<double>(length))};
    for (std::int64_t r = r0; r < r1; ++r) {
        const double j = std::max(0.0, static_cast<double>(r) + 0.5 - axis);
        // Linear interpolation between the two face rows around the mirror point.
        const double p = axis - j - 0.5;
        auto below = static_cast<std::int64_t>(p);
        below -= static_cast<double>(below) > p ? 1 : 0; // rounded down
        const double t = p - static_cast<double>(below);
        const Colour& a = colourAt(below);
        const Colour& b = colourAt(below + 1);
        // The reflection shows where the pixel lies below the face and above
        // the reflection's end; the rest keeps what is there (face or white).
        const double share = r >= fullFrom && r < fullEnd
            ? 1.0
            : std::max(0.0, face.ShareAboveBottom(k, r, reach) - face.Coverage(k, r));
        std::uint32_t& dst = canvas.px.At(x, face.top + r);
        const std::uint32_t out = Reflected(a, b, static_cast<float>(t), static_cast<float>(j), static_cast<float>(share), dst, lighten);
        dst = out;
    }
}

} // namespace

void ReflectSmoothFace(Surface& canvas, const FaceShape& face, std::int64_t first, std::int64_t end,
                       std::int64_t length, std::int64_t intensity)
{
    if (canvas.IsNull() || length <= 0 || face.width <= 0 || first >= end)
        return;
    // Each column marks the rows it writes.
    const Canvas locked{canvas, canvas.Lock({}), canvas.Width(), canvas.Height()};
    std::vector<Colour> colours;
    for (std::int64_t k = first; k < end; ++k) {
        const std::int64_t x = face.firstX + k;
        if (x >= 0 && x < locked.width)
            ReflectColumn(locked, face, k, length, intensity, colours);
    }
}

} // namespace pakuma
