#include "render/smooth_reflection.h"

#include "render/reflect_kernels.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pakuma {

reflect::ColumnKernel reflect::ColumnKernelFor(Simd simd)
{
    switch (simd) {
    case Simd::Plain:
        return ReflectColumnPlain;
    case Simd::Sse2:
#ifdef __SSE2__
        return ReflectColumnSse2;
#else
        break;
#endif
    }
    throw std::invalid_argument("these pixel kernels are not built into this program");
}

namespace {

using reflect::Block;
using reflect::ColumnPlan;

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
                       std::int64_t length, std::int64_t intensity, Simd simd)
{
    const reflect::ColumnKernel reflectColumn = reflect::ColumnKernelFor(simd);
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
    reflect::Scratch scratch;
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
            reflectColumn(block, face, c, length, intensity, scratch);
        Scatter(block, px);
        i += n;
    }
}

} // namespace pakuma
