#include "platform/nearest_stretch.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace pakuma {
namespace {

__extension__ using UInt128 = unsigned __int128;

} // namespace

NearestStep::NearestStep(std::int64_t srcLen, std::int64_t dstLen, std::int64_t first)
{
    // Lengths are positive and below 2^35 here, so the start needs 128 bits
    // but every later step stays within 64.
    m_den = 2 * static_cast<std::uint64_t>(dstLen);
    const UInt128 start = UInt128(2 * static_cast<std::uint64_t>(first) + 1) * static_cast<std::uint64_t>(srcLen);
    m_index = static_cast<std::int64_t>(start / m_den);
    m_rem = static_cast<std::uint64_t>(start % m_den);
    const std::uint64_t step = 2 * static_cast<std::uint64_t>(srcLen);
    m_stepIndex = static_cast<std::int64_t>(step / m_den);
    m_stepRem = step % m_den;
}

bool StretchColumns(Surface& dst, const Image& image, std::int64_t faceWidth,
                    std::span<const StretchedColumn> columns)
{
    if (image.IsEmpty())
        return false;
    // A column covers the surface rows [begin, end).
    struct Active {
        std::int64_t x, begin, end, srcX;
        NearestStep srcY;
    };
    std::vector<Active> active;
    std::int64_t firstRow = std::numeric_limits<std::int64_t>::max();
    std::int64_t endRow = 0;
    for (const StretchedColumn& c : columns) {
        if (faceWidth <= 0 || c.height <= 0 || c.column < 0 || c.column >= faceWidth || c.x < 0 || c.x >= dst.Width())
            continue;
        const std::int64_t first = std::max<std::int64_t>(0, -c.top);
        const std::int64_t end = std::min({c.height, c.rowLimit, dst.Height() - c.top});
        if (first >= end)
            continue;
        active.push_back({c.x, c.top + first, c.top + end, NearestStep(image.Width(), faceWidth, c.column).Index(),
                          NearestStep(image.Height(), c.height, first)});
        firstRow = std::min(firstRow, c.top + first);
        endRow = std::max(endRow, c.top + end);
        dst.MarkDirty({c.x, c.top + first, 1, end - first});
    }
    // Walking by surface row, neighbouring columns sample nearly the same
    // image row, so the image is read almost in order too.
    const Surface::Pixels px = dst.Lock({});
    for (std::int64_t y = firstRow; y < endRow; ++y) {
        for (Active& a : active) {
            if (y < a.begin || y >= a.end)
                continue;
            px.At(a.x, y) = 0xFF000000u | image.Row(a.srcY.Index())[a.srcX];
            a.srcY.Next();
            // The next read of this column lands on another image row; asking
            // for it now lets the fetch overlap the other columns' work.
            if (y + 1 < a.end)
                __builtin_prefetch(image.Row(a.srcY.Index()) + a.srcX);
        }
    }
    return true;
}

bool StretchImage(Surface& dst, const Image& image, const Rect64& rect)
{
    if (image.IsEmpty())
        return false;
    if (rect.width <= 0 || rect.height <= 0)
        return true;
    const std::int64_t firstCol = std::max<std::int64_t>(0, -rect.x);
    const std::int64_t lastCol = std::min<std::int64_t>(rect.width, dst.Width() - rect.x);
    const std::int64_t firstRow = std::max<std::int64_t>(0, -rect.y);
    const std::int64_t lastRow = std::min<std::int64_t>(rect.height, dst.Height() - rect.y);
    if (firstCol >= lastCol || firstRow >= lastRow)
        return true;
    NearestStep srcY(image.Height(), rect.height, firstRow);
    const Surface::Pixels px = dst.Lock({rect.x + firstCol, rect.y + firstRow, lastCol - firstCol, lastRow - firstRow});
    for (std::int64_t r = firstRow; r < lastRow; ++r, srcY.Next()) {
        const std::uint32_t* from = image.Row(srcY.Index());
        std::uint32_t* to = &px.At(rect.x, rect.y + r);
        NearestStep srcX(image.Width(), rect.width, firstCol);
        for (std::int64_t c = firstCol; c < lastCol; ++c, srcX.Next())
            to[c] = 0xFF000000u | from[srcX.Index()];
    }
    return true;
}

} // namespace pakuma
