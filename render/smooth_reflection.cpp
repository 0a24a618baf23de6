#include "render/smooth_reflection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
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

// The fourth is the pixel's top byte, which reads of the canvas set to 255.
Colour Channels(std::uint32_t px)
{
#ifdef __SSE2__
    Colour out;
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(px)), zero), zero);
    _mm_store_ps(out.c.data(), _mm_cvtepi32_ps(words));
    return out;
#else
    return {{float(px & 0xFF), float((px >> 8) & 0xFF), float((px >> 16) & 0xFF), float(px >> 24)}};
#endif
}

// A piece of the canvas, columns [x0, x0 + width) by rows [y0, y0 + rows),
// copied column after column: a column walked from top to bottom then
// stays within a few cache lines and memory pages, where on the canvas
// every row is a line (and often a page) of its own.
struct Block {
    std::int64_t x0 = 0, y0 = 0, width = 0, rows = 0;
    std::int64_t canvasHeight = 0;
    std::vector<std::uint32_t> pixels;

    // Rows outside the canvas read as white, as the surface's own reads do.
    std::uint32_t Read(std::int64_t x, std::int64_t y) const
    {
        return y >= 0 && y < canvasHeight ? At(x, y) | 0xFF000000u : 0xFFFFFFFFu;
    }
    std::uint32_t& At(std::int64_t x, std::int64_t y) { return pixels[static_cast<std::size_t>((x - x0) * rows + y - y0)]; }
    const std::uint32_t& At(std::int64_t x, std::int64_t y) const
    {
        return pixels[static_cast<std::size_t>((x - x0) * rows + y - y0)];
    }
};

// The face's own colours for rows [first, first + count) of column k, read
// from the canvas: rows half or more covered have the white they were
// blended with taken out again, and rows below them repeat the last such
// row, so that the mirror never shows the white the edge was mixed with.
void FaceColours(const Block& canvas, const FaceShape& face, std::int64_t k, std::int64_t first, std::int64_t count,
                 std::int64_t bottomBand, std::vector<Colour>& rows)
{
    rows.resize(static_cast<std::size_t>(count));
    const std::int64_t x = face.firstX + k;
    const std::int64_t wholly = std::clamp<std::int64_t>(bottomBand - first, 0, count); // rows wholly the face's
    for (std::int64_t i = 0; i < wholly; ++i)
        rows[static_cast<std::size_t>(i)] = Channels(canvas.Read(x, face.top + first + i));
    for (std::int64_t i = wholly; i < count; ++i) {
        const std::int64_t r = first + i;
        const Colour seen = Channels(canvas.Read(x, face.top + r));
        Colour& out = rows[static_cast<std::size_t>(i)];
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

// Where column k's reflection lies: rows below the face's top, the written
// ones [r0, r1) and the face rows read [readFirst, readEnd).
struct ColumnPlan {
    std::int64_t k = 0;
    double b0 = 0, b1 = 0, axis = 0;
    std::int64_t band = 0, fullFrom = 0, fullEnd = 0;
    std::int64_t r0 = 0, r1 = 0, readFirst = 0, readEnd = 0;
};

ColumnPlan PlanColumn(const FaceShape& face, std::int64_t k, std::int64_t length, std::int64_t canvasHeight)
{
    ColumnPlan c;
    c.k = k;
    const double u = static_cast<double>(k);
    c.b0 = face.BottomEdge(u);
    c.b1 = face.BottomEdge(u + 1.0);
    c.axis = face.BottomEdge(u + 0.5) - 0.5; // the middle of the face's last row
    const double reach = static_cast<double>(length - 1);
    c.band = static_cast<std::int64_t>(std::floor(std::min(c.b0, c.b1)));
    // Rows wholly below the face and above the reflection's end.
    c.fullFrom = static_cast<std::int64_t>(std::ceil(std::max(c.b0, c.b1)));
    c.fullEnd = static_cast<std::int64_t>(std::floor(std::min(c.b0, c.b1) + reach));
    const auto end = static_cast<std::int64_t>(std::ceil(std::max(c.b0, c.b1) + reach));
    c.r0 = std::max(c.band, -face.top);
    c.r1 = std::max(c.r0, std::min(end, canvasHeight - face.top));
    // The mirror reads from twice the axis less the lowest row up to the seam;
    // rows above the axis (a canvas ending within a steep bottom edge) all
    // mirror the axis itself.
    const double lowest = std::min(2.0 * c.axis - static_cast<double>(c.r1), c.axis - 0.5);
    c.readFirst = static_cast<std::int64_t>(std::floor(lowest)) - 1;
    c.readEnd = static_cast<std::int64_t>(std::ceil(std::max(c.b0, c.b1))) + 1;
    // Nor past the lowest row that the first written row mirrors: a steep
    // bottom edge may span far more rows than the canvas has, and the face's
    // colours are worked out from the top down, so rows past those needed
    // change nothing.
    const double highest = c.axis - std::max(0.0, static_cast<double>(c.r0) + 0.5 - c.axis) - 0.5;
    if (highest + 3.0 < static_cast<double>(c.readEnd))
        c.readEnd = std::max(c.readFirst, static_cast<std::int64_t>(std::floor(highest)) + 3);
    return c;
}

// What one reflected pixel is made from: the face colours it lies between,
// where between them, its distance from the mirror axis and the part of
// the pixel it covers.
struct MirrorInput {
    const Colour* a;
    const Colour* b;
    float t, j, share;
};

#ifdef __SSE2__
// Reflected() for four rows side by side in the lanes, given their
// mirrored colours channel by channel (blue, green, red); every lane goes
// through the same arithmetic as Reflected() does for one pixel.
void LightenFour(const __m128 (&mirrored)[3], __m128 j, __m128 share, std::uint32_t* dst, const Lightening& l)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 white = _mm_set1_ps(255.0f);
    // The fourth channel is 255, as in Reflected().
    const __m128 m = _mm_min_ps(_mm_min_ps(mirrored[0], mirrored[1]), _mm_min_ps(mirrored[2], white));
    const __m128 lo = _mm_mul_ps(_mm_sub_ps(white, m), _mm_set1_ps(l.fade));
    const __m128 rise = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_sub_ps(white, lo), m), _mm_set1_ps(l.perLength)), j);
    const __m128 lift = _mm_add_ps(rise, lo);
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i byte = _mm_set1_epi32(0xFF);
    __m128i out = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int c = 0; c < 3; ++c) {
        const __m128 lit = _mm_min_ps(_mm_max_ps(_mm_add_ps(mirrored[c], lift), zero), white);
        const __m128 now = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(under, 8 * c), byte));
        __m128 v = _mm_add_ps(now, _mm_mul_ps(share, _mm_sub_ps(lit, white)));
        v = _mm_min_ps(_mm_max_ps(_mm_add_ps(v, _mm_set1_ps(0.5f)), zero), white);
        out = _mm_or_si128(out, _mm_slli_epi32(_mm_cvttps_epi32(v), 8 * c));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

// Four rows of a column at once, each from the inputs gathered for it.
void ReflectFour(const MirrorInput* in, std::uint32_t* dst, const Lightening& l)
{
    __m128 rows[4];
    for (int i = 0; i < 4; ++i) {
        const __m128 from = _mm_load_ps(in[i].a->c.data());
        const __m128 to = _mm_load_ps(in[i].b->c.data());
        rows[i] = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), _mm_set1_ps(in[i].t)));
    }
    _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
    const __m128 channels[3] = {rows[0], rows[1], rows[2]};
    LightenFour(channels, _mm_setr_ps(in[0].j, in[1].j, in[2].j, in[3].j),
                _mm_setr_ps(in[0].share, in[1].share, in[2].share, in[3].share), dst, l);
}
#endif

// The face colours of a column channel by channel, so that four rows of
// one channel load together.
struct ChannelRows {
    std::vector<float> c[3];

    void From(const std::vector<Colour>& colours)
    {
        for (auto& rows : c)
            rows.resize(colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (int ch = 0; ch < 3; ++ch)
                c[ch][i] = colours[i].c[static_cast<std::size_t>(ch)];
    }
#ifdef __SSE2__
    // Rows at - 3 .. at of channel ch, the last in the first lane.
    __m128 Falling(int ch, std::int64_t at) const
    {
        const __m128 rising = _mm_loadu_ps(c[ch].data() + at - 3);
        return _mm_shuffle_ps(rising, rising, _MM_SHUFFLE(0, 1, 2, 3));
    }
#endif
};

#ifdef __SSE2__
// Four rows wholly in the reflection whose mirror points fall one row
// apart, the first between rows below and below + 1 of `rows`: their
// colours load together instead of being gathered row by row.
void ReflectFourWhole(const ChannelRows& rows, std::int64_t below, const float* t, const float* j,
                      std::uint32_t* dst, const Lightening& l)
{
    const __m128 tv = _mm_loadu_ps(t);
    __m128 mirrored[3];
    for (int c = 0; c < 3; ++c) {
        const __m128 from = rows.Falling(c, below);
        const __m128 to = rows.Falling(c, below + 1);
        mirrored[c] = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), tv));
    }
    LightenFour(mirrored, _mm_loadu_ps(j), _mm_set1_ps(1.0f), dst, l);
}
#endif

void ReflectColumn(Block& canvas, const FaceShape& face, const ColumnPlan& c, std::int64_t length,
                   std::int64_t intensity, std::vector<Colour>& colours, ChannelRows& channels)
{
    const std::int64_t k = c.k;
    const double reach = static_cast<double>(length - 1);
    FaceColours(canvas, face, k, c.readFirst, c.readEnd - c.readFirst, c.band, colours);
    const auto colourAt = [&](std::int64_t r) -> const Colour* {
        return &colours[static_cast<std::size_t>(std::clamp(r, c.readFirst, c.readEnd - 1) - c.readFirst)];
    };
    const std::int64_t x = face.firstX + k;
    const Lightening lighten{static_cast<float>((255.0 - static_cast<double>(intensity)) / 255.0),
                             static_cast<float>(1.0 / static_cast<double>(length))};
    // Row r's distance from the axis and the face row its mirror point lies
    // below, with how far between that row and the next.
    struct Mirror {
        double j, t;
        std::int64_t below;
    };
    const auto mirror = [&](std::int64_t r) {
        const double j = std::max(0.0, static_cast<double>(r) + 0.5 - c.axis);
        // Linear interpolation between the two face rows around the mirror point.
        const double p = c.axis - j - 0.5;
        auto below = static_cast<std::int64_t>(p);
        below -= static_cast<double>(below) > p ? 1 : 0; // rounded down
        return Mirror{j, p - static_cast<double>(below), below};
    };
    const auto input = [&](std::int64_t r) {
        const Mirror m = mirror(r);
        // The reflection shows where the pixel lies below the face and above
        // the reflection's end; the rest keeps what is there (face or white).
        const double share = r >= c.fullFrom && r < c.fullEnd
            ? 1.0
            : std::max(0.0, face.ShareAboveBottom(k, r, reach) - face.Coverage(k, r));
        return MirrorInput{colourAt(m.below), colourAt(m.below + 1), static_cast<float>(m.t), static_cast<float>(m.j),
                           static_cast<float>(share)};
    };
    // Rows [from, to) one by one, four at a time where they can.
    const auto reflectEach = [&](std::int64_t from, std::int64_t to) {
        std::int64_t r = from;
#ifdef __SSE2__
        // The column's rows lie one after another in the block.
        for (; r + 4 <= to; r += 4) {
            const MirrorInput in[4] = {input(r), input(r + 1), input(r + 2), input(r + 3)};
            ReflectFour(in, &canvas.At(x, face.top + r), lighten);
        }
#endif
        for (; r < to; ++r) {
            const MirrorInput in = input(r);
            std::uint32_t& dst = canvas.At(x, face.top + r);
            dst = Reflected(*in.a, *in.b, in.t, in.j, in.share, dst, lighten);
        }
    };
#ifdef __SSE2__
    const std::int64_t wholeFrom = std::clamp(c.fullFrom, c.r0, c.r1);
    const std::int64_t wholeEnd = std::clamp(c.fullEnd, wholeFrom, c.r1);
    // Rows wholly in the reflection mirror face rows one after another,
    // each four of them read together while they lie within the colours.
    reflectEach(c.r0, wholeFrom);
    channels.From(colours);
    std::int64_t r = wholeFrom;
    for (; r + 4 <= wholeEnd; r += 4) {
        Mirror m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = mirror(r + i);
        const std::int64_t below = m[0].below - c.readFirst;
        const bool apart = m[1].below == m[0].below - 1 && m[2].below == m[0].below - 2 && m[3].below == m[0].below - 3;
        if (!apart || below < 3 || below + 1 >= c.readEnd - c.readFirst) {
            reflectEach(r, r + 4);
            continue;
        }
        const float t[4] = {static_cast<float>(m[0].t), static_cast<float>(m[1].t), static_cast<float>(m[2].t),
                            static_cast<float>(m[3].t)};
        const float j[4] = {static_cast<float>(m[0].j), static_cast<float>(m[1].j), static_cast<float>(m[2].j),
                            static_cast<float>(m[3].j)};
        ReflectFourWhole(channels, below, t, j, &canvas.At(x, face.top + r), lighten);
    }
    reflectEach(r, c.r1);
#else
    (void)channels;
    reflectEach(c.r0, c.r1);
#endif
}

// Columns reflected together on one block: as many as keep the block
// within this many pixels, up to a cache line's width.
constexpr std::int64_t kBlockPixels = std::int64_t{1} << 16;
constexpr std::int64_t kBlockColumns = 16;

// The canvas rows a column reads or writes, within the canvas.
std::pair<std::int64_t, std::int64_t> RowsTouched(const FaceShape& face, const ColumnPlan& c, std::int64_t canvasHeight)
{
    return {std::clamp(face.top + std::min(c.readFirst, c.r0), std::int64_t{0}, canvasHeight),
            std::clamp(face.top + std::max(c.readEnd, c.r1), std::int64_t{0}, canvasHeight)};
}

// Copies the rows the plans touch into the block, column after column.
void Gather(const Surface::Pixels& px, const FaceShape& face, std::span<const ColumnPlan> plans, std::int64_t canvasHeight,
            Block& block)
{
    block.x0 = face.firstX + plans.front().k;
    block.width = static_cast<std::int64_t>(plans.size());
    std::int64_t y0 = canvasHeight, y1 = 0;
    for (const ColumnPlan& c : plans) {
        const auto [from, to] = RowsTouched(face, c, canvasHeight);
        if (from < to) {
            y0 = std::min(y0, from);
            y1 = std::max(y1, to);
        }
    }
    block.y0 = y0;
    block.rows = std::max<std::int64_t>(0, y1 - y0);
    block.canvasHeight = canvasHeight;
    block.pixels.resize(static_cast<std::size_t>(block.width * block.rows));
    for (std::int64_t y = block.y0; y < block.y0 + block.rows; ++y)
        for (std::int64_t i = 0; i < block.width; ++i)
            block.At(block.x0 + i, y) = px.At(block.x0 + i, y);
}

void Scatter(const Block& block, const Surface::Pixels& px)
{
    for (std::int64_t y = block.y0; y < block.y0 + block.rows; ++y)
        for (std::int64_t i = 0; i < block.width; ++i)
            px.At(block.x0 + i, y) = block.At(block.x0 + i, y);
}

} // namespace

void ReflectSmoothFace(Surface& canvas, const FaceShape& face, std::int64_t first, std::int64_t end,
                       std::int64_t length, std::int64_t intensity)
{
    if (canvas.IsNull() || length <= 0 || face.width <= 0 || first >= end)
        return;
    const std::int64_t height = canvas.Height();
    std::vector<ColumnPlan> plans;
    for (std::int64_t k = first; k < end; ++k) {
        const std::int64_t x = face.firstX + k;
        if (x < 0 || x >= canvas.Width())
            continue;
        const ColumnPlan c = PlanColumn(face, k, length, height);
        if (c.r0 < c.r1)
            plans.push_back(c);
    }
    for (const ColumnPlan& c : plans)
        canvas.MarkDirty({face.firstX + c.k, face.top + c.r0, 1, c.r1 - c.r0});
    const Surface::Pixels px = canvas.Lock({});
    Block block;
    std::vector<Colour> colours;
    ChannelRows channels;
    // Neighbouring columns (neighbours on the canvas too) share a block.
    for (std::size_t i = 0; i < plans.size();) {
        const auto [from, to] = RowsTouched(face, plans[i], height);
        std::int64_t y0 = from, y1 = to;
        std::size_t n = 1;
        for (; i + n < plans.size() && static_cast<std::int64_t>(n) < kBlockColumns && plans[i + n].k == plans[i].k + static_cast<std::int64_t>(n); ++n) {
            const auto [nextFrom, nextTo] = RowsTouched(face, plans[i + n], height);
            if ((std::max(y1, nextTo) - std::min(y0, nextFrom)) * static_cast<std::int64_t>(n + 1) > kBlockPixels)
                break;
            y0 = std::min(y0, nextFrom);
            y1 = std::max(y1, nextTo);
        }
        const std::span<const ColumnPlan> group(plans.data() + i, n);
        Gather(px, face, group, height, block);
        for (const ColumnPlan& c : group)
            ReflectColumn(block, face, c, length, intensity, colours, channels);
        Scatter(block, px);
        i += n;
    }
}

} // namespace pakuma
