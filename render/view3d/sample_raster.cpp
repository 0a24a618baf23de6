/*
 * Draws faces and a floor shadow with supersampling, each pixel sampled on an m_samples by
 * m_samples grid. InStrips covers the outlines' bounding box with strips of kStripRows rows. For
 * each strip, AddFace or AddShadow adds sample values into per-pixel sums (blue, green, red,
 * count), and Composite then writes those sums onto the locked canvas. ForEachRun supplies the
 * runs of sample columns inside an outline on every sample row. FaceTone remaps channel levels and
 * can add the reflection's lightening.
 */
#include "render/view3d/sample_raster.h"

#include "platform/pixels/split_work.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pakuma {
namespace {

// Rows drawn at a time: their sums stay in the caches between adding the
// faces and putting them on the canvas.
constexpr std::int64_t kStripRows = 16;

struct Bounds {
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// Gives the pixel rectangle around all corners, widened outward by floor and ceil and clipped to
// the canvas.
Bounds BoundsOf(const std::vector<Outline>& outlines, const Surface& canvas)
{
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const Outline& o : outlines)
        for (int c = 0; c < o.count; ++c) {
            const Point2 p = o.corners[static_cast<std::size_t>(c)];
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    const auto clip = [](double v, std::int64_t limit) {
        return static_cast<std::int64_t>(std::clamp(v, 0.0, static_cast<double>(limit)));
    };
    // With no corners, the starting infinities stay crossed, so the bounds come back empty.
    if (!(x0 <= x1 && y0 <= y1))
        return {};
    return {clip(std::floor(x0), canvas.Width()), clip(std::ceil(x1), canvas.Width()), clip(std::floor(y0), canvas.Height()),
            clip(std::ceil(y1), canvas.Height())};
}

// Where the edge from a to b crosses the row y, worked out the same way
// whichever way round the edge is given, so that two faces sharing it
// split the samples on it exactly.
double Crossing(Point2 a, Point2 b, double y)
{
    // Ordering the endpoints by y, and by x on ties, makes both faces evaluate the identical
    // expression, so the results match bit for bit.
    if (b.y < a.y || (b.y == a.y && b.x < a.x))
        std::swap(a, b);
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// The outline's extent along the row y: samples x with lo <= x < hi.
bool SpanAt(const Outline& o, double y, double& lo, double& hi)
{
    lo = INFINITY;
    hi = -INFINITY;
    for (int i = 0; i < o.count; ++i) {
        const Point2 a = o.corners[static_cast<std::size_t>(i)];
        const Point2 b = o.corners[static_cast<std::size_t>((i + 1) % o.count)];
        // The half-open test counts a sample row lying exactly on a vertex for only one of the two
        // edges meeting there. It also never matches a horizontal edge, so Crossing never divides
        // by zero.
        if (std::min(a.y, b.y) <= y && y < std::max(a.y, b.y)) {
            const double x = Crossing(a, b, y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    // The span runs from the outermost crossings. It is false when the row misses the outline or
    // the span has zero width.
    return lo < hi;
}

std::uint8_t Clamp255(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }

} // namespace

FaceTone FaceTone::Plain()
{
    FaceTone tone;
    for (int c = 0; c < 256; ++c)
        tone.level[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c);
    return tone;
}

FaceTone FaceTone::Shaded(double amount)
{
    FaceTone tone;
    for (int c = 0; c < 256; ++c) {
        // Negative amounts scale toward black and positive ones move toward white. For example,
        // -0.25 maps 200 to 150, and 0.5 maps 100 to 177.5, which rounds half up to 178.
        const double v = amount < 0 ? c * (1.0 + amount) : c + (255 - c) * amount;
        tone.level[static_cast<std::size_t>(c)] = Clamp255(std::floor(v + 0.5));
    }
    return tone;
}

void FaceTone::FadeOverRows(double rowsPerTexelRow, double fadeLength, int intensity)
{
    fades = true;
    rowsPerTexel = rowsPerTexelRow;
    length = fadeLength;
    // The classic reflection's lightening: a row j below the floor gains
    // slope[m] * j + base[m], m being the pixel's least channel.
    for (int m = 0; m < 256; ++m) {
        // Worked example with m = 55 and intensity 155: lo = 200 * 100 / 255 = 78 in integer
        // division, and the slope is 122 / fadeLength. The lift thus runs from 78 at j = 0 to 200
        // at j = fadeLength, where the least channel reaches 255. Intensity 255 starts the lift at
        // 0, and intensity 0 starts it already at white.
        const std::int64_t lo = std::int64_t{255 - m} * (255 - intensity) / 255;
        slope[static_cast<std::size_t>(m)] = static_cast<float>(static_cast<double>(255 - lo - m) / fadeLength);
        base[static_cast<std::size_t>(m)] = static_cast<float>(lo);
    }
}

SampleRaster::SampleRaster(Surface& canvas, int samples)
    : m_canvas(canvas)
    , m_samples(samples)
    , m_shift(samples >= 8 ? 3 : samples >= 4 ? 2 : samples >= 2 ? 1 : 0)
{
    // Samples are rounded down to 1, 2, 4 or 8, so k >> m_shift turns a sample column into a pixel
    // column. For example, 6 becomes 4, and 0 or a negative count becomes 1.
    m_samples = 1 << m_shift;
}

template <typename Visit>
void SampleRaster::ForEachRun(const Outline& outline, const Strip& strip, Visit visit) const
{
    const double step = 1.0 / m_samples;
    const double left = static_cast<double>(strip.x0 * m_samples), right = static_cast<double>(strip.x1 * m_samples);
    for (std::int64_t y = strip.y0; y < strip.y1; ++y)
        for (int i = 0; i < m_samples; ++i) {
            // Sample rows lie at the centres of m_samples equal slices of pixel row y.
            const double ys = static_cast<double>(y) + (i + 0.5) * step;
            double lo = 0, hi = 0;
            if (!SpanAt(outline, ys, lo, hi))
                continue;
            // Sample k lies at (k + 0.5) / samples.
            const double k0 = std::clamp(std::ceil(lo * m_samples - 0.5), left, right);
            // For both bounds, ceil(x * m - 0.5) gives the first sample whose centre is at or
            // right of x. For example, with m = 2 and lo = 3.3 this gives 7 (centre 3.75), while
            // sample 6 (centre 3.25) lies outside. Clamping keeps the run inside the strip's
            // sample columns.
            const double k1 = std::clamp(std::ceil(hi * m_samples - 0.5), left, right);
            if (k0 < k1)
                visit(y, ys, static_cast<std::int64_t>(k0), static_cast<std::int64_t>(k1));
        }
}

void SampleRaster::AddFace(const RasterFace& face, Strip& strip) const
{
    const auto& m = face.canvasToTexel.m;
    const Texels& t = face.texels;
    const FaceTone& tone = *face.tone;
    const double step = 1.0 / m_samples;
    const double maxU = t.width - 1, maxV = t.height - 1;
    // Along a run, the homogeneous texel coordinates change linearly. They are therefore worked
    // out once at the run's first sample and then stepped by one sample's worth of the x column,
    // and only the division is repeated per sample.
    const double dX = m[0][0] * step, dY = m[1][0] * step, dW = m[2][0] * step;
    ForEachRun(face.outline, strip, [&](std::int64_t y, double ys, std::int64_t k0, std::int64_t k1) {
        const double xs = (static_cast<double>(k0) + 0.5) * step;
        double X = m[0][0] * xs + m[0][1] * ys + m[0][2];
        double Y = m[1][0] * xs + m[1][1] * ys + m[1][2];
        double W = m[2][0] * xs + m[2][1] * ys + m[2][2];
        std::uint32_t* row = strip.At(strip.x0, y);
        for (std::int64_t k = k0; k < k1; ++k, X += dX, Y += dY, W += dW) {
            const double inv = 1.0 / W;
            const double u = X * inv, v = Y * inv;
            // Texels are read nearest-neighbour, with coordinates outside the picture clamped to
            // its edge texels.
            const auto ui = static_cast<std::int64_t>(std::clamp(u, 0.0, maxU));
            const auto vi = static_cast<std::int64_t>(std::clamp(v, 0.0, maxV));
            const std::uint32_t px = t.bits[vi * t.stride + ui];
            std::uint32_t red = tone.level[(px >> 16) & 0xFF];
            std::uint32_t green = tone.level[(px >> 8) & 0xFF];
            std::uint32_t blue = tone.level[px & 0xFF];
            if (tone.fades) {
                // j counts canvas rows below the picture's bottom edge, the row the reflection
                // mirrors from.
                const double j = std::max(0.0, (t.height - v) * tone.rowsPerTexel);
                // Samples at or past the fade's length are skipped without being counted, so the
                // canvas under them shows through in Composite.
                if (!(j < tone.length))
                    continue;
                const std::size_t least = std::min({red, green, blue});
                const double lift = tone.slope[least] * j + tone.base[least];
                // Held to 0..255 (NaN to 0) also for intensities far outside theirs.
                const auto lighten = [lift](std::uint32_t c) {
                    const double lit = c + lift;
                    return static_cast<std::uint32_t>(lit > 0 ? std::min(lit, 255.0) : 0.0);
                };
                red = lighten(red);
                green = lighten(green);
                blue = lighten(blue);
            }
            // The sums are kept in the canvas pixel's low byte order (blue, green, red), with the
            // sample count last, so Composite can index them by channel.
            std::uint32_t* sum = row + 4 * ((k >> m_shift) - strip.x0);
            sum[0] += blue;
            sum[1] += green;
            sum[2] += red;
            sum[3] += 1;
        }
    });
}

void SampleRaster::AddShadow(const FloorShadow& s, Strip& strip) const
{
    const double step = 1.0 / m_samples;
    // Each band adds one equal share of the intensity to the grey.
    const double grey = static_cast<double>(s.intensity) / static_cast<double>(s.bands);
    // The sweep t at which a floor point leaves the footprint's span along
    // one axis: p - t * d within [0, size].
    const auto within = [](double p, double d, double size, double& lo, double& hi) {
        // A zero direction component cannot move the footprint along that axis, so the point only
        // has to lie inside it, and the sweep range is left as it is.
        if (d == 0)
            return p >= 0 && p <= size;
        double a = (p - size) / d, b = p / d;
        if (a > b)
            std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        return true;
    };
    ForEachRun(s.outline, strip, [&](std::int64_t y, double ys, std::int64_t k0, std::int64_t k1) {
        std::uint32_t* row = strip.At(strip.x0, y);
        for (std::int64_t k = k0; k < k1; ++k) {
            const Vec3 h = s.canvasToFloor.Apply((static_cast<double>(k) + 0.5) * step, ys);
            if (!(h.z > 0))
                continue; // above the horizon
            const double fx = h.x / h.z, fy = h.y / h.z;
            double lo = 0, hi = s.length;
            if (!within(fx, s.direction.x, s.width, lo, hi) || !within(fy, s.direction.y, s.depth, lo, hi) || lo > hi)
                continue;
            // lo is the least sweep at which the moved footprint reaches this point, and it picks
            // the band. For example, with intensity 100 and 4 bands, grey is 25, band 0 gives 180,
            // and band 3 gives 255.
            const double band = std::floor(lo / s.length * static_cast<double>(s.bands));
            const double g = std::min(255.0, std::trunc(255.0 - s.intensity + (band + 1) * grey));
            std::uint32_t* sum = row + 4 * ((k >> m_shift) - strip.x0);
            // Only the first sum and the count are used, because darkening reads a single grey for
            // all channels.
            sum[0] += static_cast<std::uint32_t>(std::max(0.0, g));
            sum[3] += 1;
        }
    });
}

void SampleRaster::Composite(const Strip& strip, const Surface::Pixels& px, bool darken) const
{
    // all is the number of samples in one full pixel.
    const std::uint32_t all = static_cast<std::uint32_t>(m_samples * m_samples);
    for (std::int64_t y = strip.y0; y < strip.y1; ++y) {
        const std::uint32_t* sum = strip.At(strip.x0, y);
        std::uint32_t* dst = &px.At(strip.x0, y);
        for (std::int64_t x = strip.x0; x < strip.x1; ++x, sum += 4, ++dst) {
            // Pixels no sample reached keep their canvas value.
            const std::uint32_t n = sum[3];
            if (n == 0)
                continue;
            std::uint32_t out = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                const std::uint32_t under = (*dst >> (8 * c)) & 0xFF;
                std::uint32_t v = 0;
                // The darkening factor is the average grey over all samples, where uncounted
                // samples act as white. For example, with all = 4, two samples of 180 and an under
                // value of 200, (200 * 870 + 510) / 1020 rounds to 171.
                if (darken)
                    v = (under * (sum[0] + 255 * (all - std::min(n, all))) + 255 * all / 2) / (255 * all);
                else if (n >= all)
                    v = (sum[c] + n / 2) / n;
                else
                    v = (sum[c] + under * (all - n) + all / 2) / all;
                out |= std::min<std::uint32_t>(v, 255) << (8 * c);
            }
            *dst = out;
        }
    }
}

template <typename Add>
void SampleRaster::InStrips(const std::vector<Outline>& outlines, bool darken, Add add)
{
    const Bounds b = BoundsOf(outlines, m_canvas);
    if (b.Empty() || m_canvas.IsNull())
        return;
    // Strips split the rows between them, so no two strips write the same canvas pixels.
    const Surface::Pixels px = m_canvas.Lock({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    const auto strips = static_cast<std::size_t>((b.y1 - b.y0 + kStripRows - 1) / kStripRows);
    const auto draw = [&](std::size_t first, std::size_t end) {
        // Each call to draw has its own sum buffer, which is zeroed again for every strip before
        // anything is added.
        Strip strip;
        strip.x0 = b.x0;
        strip.x1 = b.x1;
        for (std::size_t i = first; i < end; ++i) {
            strip.y0 = b.y0 + static_cast<std::int64_t>(i) * kStripRows;
            strip.y1 = std::min(b.y1, strip.y0 + kStripRows);
            strip.sums.assign(static_cast<std::size_t>(4 * (strip.x1 - strip.x0) * (strip.y1 - strip.y0)), 0);
            add(strip);
            Composite(strip, px, darken);
        }
    };
    const std::int64_t pixels = (b.x1 - b.x0) * (b.y1 - b.y0) * m_samples * m_samples;
    DrawInParts(strips, {strips / 2, pixels}, draw);
}

void SampleRaster::DrawFaces(const std::vector<RasterFace>& faces)
{
    if (faces.empty())
        return;
    std::vector<Outline> outlines;
    for (const RasterFace& f : faces)
        outlines.push_back(f.outline);
    InStrips(outlines, false, [&](Strip& strip) {
        for (const RasterFace& f : faces)
            AddFace(f, strip);
    });
}

void SampleRaster::DrawShadow(const FloorShadow& shadow)
{
    // Darken mode makes the shadow multiply the canvas rather than cover it.
    InStrips({shadow.outline}, true, [&](Strip& strip) { AddShadow(shadow, strip); });
}

} // namespace pakuma
