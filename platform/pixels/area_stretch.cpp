/*
 * Computes area-averaged face pixels in two passes over an image. The constructor picks the kernel
 * set and runs the pass across right away, filling `m_across` with one weighted sum per face
 * column and image row. `Column` later reads one column's run of sums and runs the pass down, to
 * whatever height the column is drawn at. `m_shift`, set in the pass across, also sets the down
 * pass's scale and how many rows it adds at a time, so both passes must agree on it.
 */
#include "platform/pixels/area_stretch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pakuma {

using area::kLanes;

area::Kernels area::KernelsFor(Simd simd)
{
    switch (simd) {
    case Simd::Plain:
        return {AcrossPlain, DownPlain};
    case Simd::Sse2:
#ifdef __SSE2__
        return {AcrossSse2, DownSse2};
#else
        break;
#endif
    }
    // Reached both for a set not compiled in, such as SSE2 on a target without it, and for any
    // value the switch does not name.
    throw std::invalid_argument("these pixel kernels are not built into this program");
}

AreaColumns::AreaColumns(const Image& image, std::int64_t faceWidth, std::int64_t first, std::int64_t end, Simd simd)
    : m_first(first)
    , m_end(end)
    , m_imageWidth(image.Width())
    , m_imageHeight(image.Height())
    , m_kernels(area::KernelsFor(simd))
{
    AverageAcross(image, faceWidth);
}

std::uint64_t AreaColumns::BytesFor(const Image& image, std::int64_t first, std::int64_t end)
{
    // Columns past the end, with end below first, count as none rather than wrapping to a huge
    // unsigned size.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, end - first)) * static_cast<std::uint64_t>(image.Height())
        * kLanes * sizeof(std::uint32_t);
}

void AreaColumns::AverageAcross(const Image& image, std::int64_t faceWidth)
{
    const std::int64_t width = image.Width();
    const std::int64_t columns = m_end - m_first;
    // Every word is written by the kernel, so the buffer is not cleared first.
    m_across.reset(new std::uint32_t[static_cast<std::size_t>(columns * m_imageHeight * kLanes)]);
    std::vector<area::Span> spans;
    spans.reserve(static_cast<std::size_t>(columns));
    const area::Step step = area::StepOf(width, faceWidth);
    // Each span runs from one column's boundary to the next, so every span's `hi` is the next
    // span's `lo`.
    area::Position lo = area::PositionOf(m_first, width, faceWidth);
    for (std::int64_t k = m_first; k < m_end; ++k) {
        const area::Position hi = step(lo);
        spans.push_back(area::SpanBetween(lo, hi, faceWidth));
        lo = hi;
    }
    // A span's sum weighs `width` units in all, at most 255 * width; past
    // 31 bits (rounding included) it is kept shifted right, so that it reads
    // as a signed 32-bit number.
    while ((std::uint64_t{255} * static_cast<std::uint64_t>(width) >> m_shift) >= 0x7FFFFFFFu)
        ++m_shift;
    area::AcrossTask task;
    task.image = &image;
    task.spans = spans;
    task.inner = faceWidth;
    task.whole = width;
    task.shift = m_shift;
    task.out = m_across.get();
    // The stride puts each face column's sums for all image rows in one run, which `ColumnValues`
    // relies on.
    task.columnStride = static_cast<std::size_t>(m_imageHeight * kLanes);
    m_kernels.across(task);
}

const std::uint32_t* AreaColumns::ColumnValues(std::int64_t k) const
{
    return m_across.get() + (k - m_first) * m_imageHeight * kLanes;
}

std::int64_t AreaColumns::RowsAtOnce() const
{
    // This is the largest possible stored sum, plus one. For example, width 1000 and shift 0 give
    // 255001, so 8421 rows add without passing 2^31.
    const std::uint64_t largest = (std::uint64_t{255} * static_cast<std::uint64_t>(m_imageWidth) >> m_shift) + 1;
    return static_cast<std::int64_t>(std::max<std::uint64_t>(1, 0x7FFFFFFFu / largest));
}

double AreaColumns::Scale() const
{
    // Weights total `width` across and `m_imageHeight` down, so dividing by their product gives
    // the mean, and 2^shift undoes the stored shift.
    return std::ldexp(1.0, m_shift) / (static_cast<double>(m_imageHeight) * static_cast<double>(m_imageWidth));
}

void AreaColumns::Down(const std::uint32_t* values, std::int64_t d, std::int64_t count, std::int64_t height,
                       std::uint32_t* out) const
{
    area::DownTask task;
    task.values = values;
    task.lo = area::PositionOf(d, m_imageHeight, height);
    task.step = area::StepOf(m_imageHeight, height);
    task.count = count;
    task.whole = m_imageHeight;
    task.scale = Scale();
    task.rowsAtOnce = RowsAtOnce();
    task.out = out;
    m_kernels.down(task);
}

void AreaColumns::Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1,
                         std::uint32_t* out) const
{
    const std::uint32_t* values = ColumnValues(k);
    // Rows above and below the column repeat its edge rows.
    const std::int64_t in0 = std::clamp<std::int64_t>(d0, 0, height);
    const std::int64_t in1 = std::clamp<std::int64_t>(d1, in0, height);
    if (d0 < in0) {
        std::uint32_t edge = 0;
        Down(values, 0, 1, height, &edge);
        std::fill(out, out + (std::min(d1, in0) - d0), edge);
    }
    if (in1 < d1) {
        std::uint32_t edge = 0;
        Down(values, height - 1, 1, height, &edge);
        std::fill(out + (std::max(in1, d0) - d0), out + (d1 - d0), edge);
    }
    if (in0 < in1)
        Down(values, in0, in1 - in0, height, out + (in0 - d0));
}

} // namespace pakuma
