#include "platform/pixels/split_work.h"
#include "render/box_renderer.h"
#include "render/smooth_reflection.h"
#include "render/wide_math.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace pakuma {
namespace {

// trunc(channel + v) held to 0..255; also defined for the huge or
// non-finite v that settings far outside their ranges produce.
std::uint32_t Lighten(int channel, double v)
{
    double t = channel + v;
    t = t > 0.0 ? t : 0.0; // also takes NaN to 0
    t = t < 255.0 ? t : 255.0;
    // Held to 0..255, the value converts through a signed integer alike,
    // which vector registers do in one step.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(t));
}

// One face column to mirror: its canvas x, its bottom row and the canvas
// rows [begin, end) that its reflection writes.
struct MirrorColumn {
    std::int64_t x, bottom, begin, end;
};

// Neighbouring face columns mostly share their bottom row and so mirror
// about the same row: a run of them is drawn as one piece of a row, read
// from one piece of another.
struct MirrorRun {
    std::int64_t x, count, bottom, begin, end;
};

std::vector<MirrorRun> Runs(const std::vector<MirrorColumn>& columns)
{
    std::vector<MirrorRun> runs;
    for (const MirrorColumn& c : columns) {
        MirrorRun* last = runs.empty() ? nullptr : &runs.back();
        const bool same = last && c.bottom == last->bottom && c.begin == last->begin && c.end == last->end;
        if (same && c.x == last->x + last->count) {
            ++last->count;
        } else if (same && c.x == last->x - 1) {
            --last->x;
            ++last->count;
        } else {
            runs.push_back({c.x, 1, c.bottom, c.begin, c.end});
        }
    }
    return runs;
}

// Each reflected pixel (x, yb + j) is the pixel (x, yb - j) lightened more
// the farther it lies from the face. No pixel written is read again, so
// the columns can be walked in any order: together, row by row, which keeps
// the memory access local. Only canvas rows are visited, however long the
// reflection.
void Reflect(Surface& canvas, const std::vector<MirrorColumn>& columns, std::int64_t length,
             std::int64_t intensity)
{
    // The lightening depends on a pixel only through its smallest channel m,
    // so its two terms are worked out once per m, with the same arithmetic.
    std::array<double, 256> slope{}, base{};
    for (int m = 0; m < 256; ++m) {
        const std::int64_t lo = (255 - m) * (255 - intensity) / 255;
        slope[m] = static_cast<double>(255 - lo - m) / static_cast<double>(length);
        base[m] = static_cast<double>(lo);
    }
    for (const MirrorColumn& c : columns)
        canvas.MarkDirty({c.x, c.begin, 1, c.end - c.begin});
    const std::vector<MirrorRun> runs = Runs(columns);
    const Surface::Pixels px = canvas.Lock({});
    // Rows above the canvas read as white.
    const std::vector<std::uint32_t> white(static_cast<std::size_t>(
        std::ranges::max(runs, {}, &MirrorRun::count).count), 0xFFFFFFFFu);
    // Neighbouring runs mirror about nearly the same row. In groups of them,
    // each row's reads then fall on a few source rows, not on as many as a
    // whole face's slant spans, which would miss the caches at every group.
    constexpr std::size_t kGroup = 32;
    constexpr std::int64_t kRowsAhead = 12;
    // Each run reads and writes only its own columns, so a long reflection
    // is drawn as two halves side by side.
    const auto draw = [&](std::size_t firstRun, std::size_t endRun) {
        for (std::size_t first = firstRun; first < endRun; first += kGroup) {
            const std::span<const MirrorRun> group(runs.data() + first, std::min(kGroup, endRun - first));
            std::int64_t firstRow = std::numeric_limits<std::int64_t>::max(), endRow = 0;
            for (const MirrorRun& r : group) {
                firstRow = std::min(firstRow, r.begin);
                endRow = std::max(endRow, r.end);
            }
            for (std::int64_t y = firstRow; y < endRow; ++y) {
                for (const MirrorRun& r : group) {
                    if (y < r.begin || y >= r.end)
                        continue;
                    // The rows read climb as the rows written descend, which
                    // the processor's own prefetching does not follow: the
                    // source some rows ahead is asked for now.
                    const std::int64_t ahead = 2 * r.bottom - (y + kRowsAhead);
                    if (ahead >= 0 && y + kRowsAhead < r.end) {
                        __builtin_prefetch(&px.At(r.x, ahead));
                        __builtin_prefetch(&px.At(r.x + r.count - 1, ahead));
                    }
                    const std::int64_t j = y - r.bottom;
                    const std::uint32_t* from = r.bottom - j >= 0 ? &px.At(r.x, r.bottom - j) : white.data();
                    std::uint32_t* to = &px.At(r.x, y);
                    const double dj = static_cast<double>(j);
                    for (std::int64_t i = 0; i < r.count; ++i) {
                        const std::uint32_t argb = from[i];
                        const int red = static_cast<int>((argb >> 16) & 0xFF);
                        const int green = static_cast<int>((argb >> 8) & 0xFF);
                        const int blue = static_cast<int>(argb & 0xFF);
                        const int m = std::min({red, green, blue});
                        const double v = slope[m] * dj + base[m];
                        to[i] = 0xFF000000u | Lighten(red, v) << 16 | Lighten(green, v) << 8 | Lighten(blue, v);
                    }
                }
            }
        }
    };
    const auto pixels = [](const MirrorRun& r) { return r.count * (r.end - r.begin); };
    DrawInParts(runs.size(), EvenSplit(std::span<const MirrorRun>(runs), pixels, kGroup), draw);
}

} // namespace

void CBoxRenderer::DrawReflection()
{
    const BoxLayout& l = m_renderLayout;
    if (m_options.smooth) {
        DrawSmoothReflection(l);
        return;
    }
    const std::int64_t bottom = l.cY + m_settings.totalHeight - 1;
    // Columns off the canvas reflect nothing visible and are skipped.
    const auto visible = [&l](std::int64_t firstX, std::int64_t width) {
        return std::pair{std::max<std::int64_t>(0, -firstX), std::min<std::int64_t>(width, l.canvasW - firstX)};
    };
    std::vector<MirrorColumn> columns;
    const auto add = [&](std::int64_t x, std::int64_t yb) {
        // Rows written outside the canvas are dropped, so they are not computed.
        const std::int64_t begin = std::max<std::int64_t>(0, yb);
        const std::int64_t end = std::min<std::int64_t>(yb + m_settings.reflectionLength, l.canvasH);
        if (begin < end)
            columns.push_back({x, yb, begin, end});
    };
    const auto [rightFirst, rightEnd] = visible(l.xF, m_settings.rightWidth);
    for (std::int64_t i = rightFirst; i < rightEnd; ++i)
        add(l.xF + i, bottom - l.dR * i / m_settings.rightWidth);
    const auto [leftFirst, leftEnd] = visible(l.xL, m_settings.leftWidth);
    for (std::int64_t c = leftEnd - 1; c >= leftFirst; --c)
        add(l.xL + c, bottom - l.dL * (m_settings.leftWidth - c) / m_settings.leftWidth);
    if (!columns.empty() && !m_canvasDC.IsNull())
        Reflect(m_canvasDC, columns, m_settings.reflectionLength, m_settings.reflectionIntensity);
}

void CBoxRenderer::DrawSmoothReflection(const BoxLayout& l)
{
    const auto reflect = [&](const FaceShape& face) {
        const std::int64_t first = std::max<std::int64_t>(0, -face.firstX);
        const std::int64_t end = std::min<std::int64_t>(face.width, l.canvasW - face.firstX);
        ReflectSmoothFace(m_canvasDC, face, first, end, m_settings.reflectionLength, m_settings.reflectionIntensity);
    };
    reflect({l.xF, m_settings.rightWidth, l.cY, m_settings.totalHeight, l.dR, false});
    reflect({l.xL, m_settings.leftWidth, l.cY, m_settings.totalHeight, l.dL, true});
}

} // namespace pakuma
