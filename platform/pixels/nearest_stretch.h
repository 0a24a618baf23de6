#pragma once

#include "platform/codecs/image.h"
#include "platform/pixels/surface.h"

#include <cstdint>
#include <limits>
#include <span>

namespace pakuma {

// Walks the nearest-neighbour mapping of a stretch: destination index d of
// dstLen takes source index floor((2d + 1) * srcLen / (2 * dstLen)), the
// source pixel under the destination pixel's centre.
class NearestStep {
public:
    NearestStep(std::int64_t srcLen, std::int64_t dstLen, std::int64_t first);

    std::int64_t Index() const { return m_index; }
    // Branch-free: whether the remainder carries follows no pattern a
    // branch predictor could learn.
    void Next()
    {
        m_rem += m_stepRem;
        const std::uint64_t carry = m_rem >= m_den ? 1u : 0u;
        m_rem -= carry * m_den;
        m_index += m_stepIndex + static_cast<std::int64_t>(carry);
    }

private:
    std::int64_t m_index = 0;
    std::uint64_t m_rem = 0;
    std::uint64_t m_den = 1;
    std::int64_t m_stepIndex = 0;
    std::uint64_t m_stepRem = 0;
};

// Stretches the whole image onto the rectangle (x, y, w, h) of the surface
// without smoothing. False, with nothing drawn, for an empty image.
bool StretchImage(Surface& dst, const Image& image, const Rect64& rect);

// One column of a face: column `column` of the image stretched to
// faceWidth x height, drawn at surface column x from row top down. The
// stretch is made on working space only rowLimit rows tall, so the column's
// rows from rowLimit on are lost and never drawn.
struct StretchedColumn {
    std::int64_t column = 0;
    std::int64_t x = 0;
    std::int64_t top = 0;
    std::int64_t height = 0;
    std::int64_t rowLimit = std::numeric_limits<std::int64_t>::max();
};

// Draws those columns, each exactly as that column of StretchImage would be.
// The surface is walked row by row across the columns, which keeps memory
// access local where a column at a time would touch a new cache line with
// every pixel. Only rows of the surface are visited, so the work is bounded
// by the surface however tall or far off it the columns are.
bool StretchColumns(Surface& dst, const Image& image, std::int64_t faceWidth,
                    std::span<const StretchedColumn> columns);

} // namespace pakuma
