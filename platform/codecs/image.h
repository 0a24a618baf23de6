#pragma once

#include "platform/codecs/load_problem.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace pakuma {

// A decoded picture whose rows are 0x??RRGGBB words; the top byte (alpha)
// is never looked at. An image that failed to load is empty (0 x 0) and
// says why.
class Image {
public:
    Image() = default;
    explicit Image(QImage decoded);
    explicit Image(LoadProblem problem)
        : m_problem(problem)
    {
    }

    // A picture of which only some rows and columns were decoded: pixel
    // (columns[j], rows[i]) of the full picture is pixel (j, i) of `kept`
    // (all columns when `columns` is empty). Only those pixels may be read,
    // each at Row(y)[StoredColumn(x)]; the picture is for drawing from, not
    // for handing on.
    static Image WithPart(QImage kept, QSize full, std::span<const std::int32_t> rows,
                          std::span<const std::int32_t> columns);

    bool IsEmpty() const { return m_image.isNull(); }
    int Width() const { return m_rowTable.empty() ? m_image.width() : m_fullWidth; }
    int Height() const { return m_rowTable.empty() ? m_image.height() : static_cast<int>(m_rowTable.size()); }
    LoadProblem Problem() const { return m_problem; }
    // Whether every pixel is there.
    bool IsWhole() const { return m_rowTable.empty(); }

    const std::uint32_t* Row(std::int64_t y) const
    {
        return m_rowTable.empty() ? m_bits + y * m_stride : m_rowTable[static_cast<std::size_t>(y)];
    }
    // Where column x of the full picture lies in a row Row() gives.
    std::int64_t StoredColumn(std::int64_t x) const
    {
        return m_columnMap.empty() ? x : m_columnMap[static_cast<std::size_t>(x)];
    }

    const QImage& ToQImage() const { return m_image; }
    // Gives the picture up, so that it can be changed without a copy.
    QImage Take() &&
    {
        m_bits = nullptr;
        m_stride = 0;
        m_rowTable.clear();
        m_columnMap.clear();
        return std::move(m_image);
    }

private:
    QImage m_image;
    // The image never changes after decoding, so its rows can be addressed directly.
    const std::uint32_t* m_bits = nullptr;
    std::int64_t m_stride = 0; // in words
    // For a part of a picture: each full row's pixels, null where absent;
    // each full column's place in them, -1 where absent (empty: all there).
    std::vector<const std::uint32_t*> m_rowTable;
    std::vector<std::int32_t> m_columnMap;
    int m_fullWidth = 0;
    LoadProblem m_problem = LoadProblem::None;
};

} // namespace pakuma
