#include "platform/pixels/nearest_stretch.h"

#include "platform/pixels/split_work.h"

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

namespace {

// Neighbouring columns of a face mostly share their top and height, and
// with them the image row each surface row samples: such a run of columns
// is drawn as one piece of a row, from one image row.
struct ColumnRun {
    std::int64_t x, count, begin, end;
    NearestStep srcY;
    std::size_t firstSrcX; // into the runs' shared list of image columns
    bool contiguous;       // image columns srcX, srcX + 1, ...
    std::int64_t top, height;
};

void DrawRunRow(const ColumnRun& run, const std::uint32_t* from, const std::int64_t* srcX, std::uint32_t* to)
{
    if (run.contiguous) {
        from += srcX[run.firstSrcX];
        for (std::int64_t i = 0; i < run.count; ++i)
            to[i] = 0xFF000000u | from[i];
        return;
    }
    srcX += run.firstSrcX;
    for (std::int64_t i = 0; i < run.count; ++i)
        to[i] = 0xFF000000u | from[srcX[i]];
}

} // namespace

bool StretchColumns(Surface& dst, const Image& image, std::int64_t faceWidth,
                    std::span<const StretchedColumn> columns)
{
    if (image.IsEmpty())
        return false;
    std::vector<ColumnRun> runs;
    std::vector<std::int64_t> srcX;
    std::int64_t firstRow = std::numeric_limits<std::int64_t>::max();
    std::int64_t endRow = 0;
    for (const StretchedColumn& c : columns) {
        if (faceWidth <= 0 || c.height <= 0 || c.column < 0 || c.column >= faceWidth || c.x < 0 || c.x >= dst.Width())
            continue;
        // The column covers the surface rows [begin, end).
        const std::int64_t first = std::max<std::int64_t>(0, -c.top);
        const std::int64_t end = std::min({c.height, c.rowLimit, dst.Height() - c.top});
        if (first >= end)
            continue;
        const std::int64_t column = image.StoredColumn(NearestStep(image.Width(), faceWidth, c.column).Index());
        ColumnRun* last = runs.empty() ? nullptr : &runs.back();
        if (last && c.x == last->x + last->count && c.top == last->top && c.height == last->height
            && c.top + first == last->begin && c.top + end == last->end) {
            last->contiguous = last->contiguous && column == srcX.back() + 1;
            ++last->count;
        } else {
            runs.push_back({c.x, 1, c.top + first, c.top + end, NearestStep(image.Height(), c.height, first),
                            srcX.size(), true, c.top, c.height});
        }
        srcX.push_back(column);
        firstRow = std::min(firstRow, c.top + first);
        endRow = std::max(endRow, c.top + end);
        dst.MarkDirty({c.x, c.top + first, 1, end - first});
    }
    // Walking by surface row, neighbouring runs sample nearly the same image
    // row, so the image is read almost in order too. Runs write apart, so a
    // large face is drawn as two halves side by side.
    const Surface::Pixels px = dst.Lock({});
    const auto draw = [&](std::size_t firstRun, std::size_t endRun) {
        for (std::int64_t y = firstRow; y < endRow; ++y) {
            for (std::size_t r = firstRun; r < endRun; ++r) {
                ColumnRun& run = runs[r];
                if (y < run.begin || y >= run.end)
                    continue;
                DrawRunRow(run, image.Row(run.srcY.Index()), srcX.data(), &px.At(run.x, y));
                run.srcY.Next();
                // The run's next row reads another image row; asking for it
                // now lets the fetch overlap the other runs' work.
                if (y + 1 < run.end)
                    __builtin_prefetch(image.Row(run.srcY.Index()) + srcX[run.firstSrcX]);
            }
        }
    };
    const auto pixels = [](const ColumnRun& run) { return run.count * (run.end - run.begin); };
    DrawInParts(runs.size(), EvenSplit(std::span<const ColumnRun>(runs), pixels), draw);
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
