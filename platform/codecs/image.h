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

    // A picture of which only some rows were decoded: row rows[i] of the
    // full picture (width x fullHeight) is row i of `kept`. Only those rows
    // may be read; the picture is for drawing from, not for handing on.
    static Image WithRows(QImage kept, int fullHeight, std::span<const std::int32_t> rows);

    bool IsEmpty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_rowTable.empty() ? m_image.height() : static_cast<int>(m_rowTable.size()); }
    LoadProblem Problem() const { return m_problem; }
    // Whether every row is there.
    bool IsWhole() const { return m_rowTable.empty(); }

    const std::uint32_t* Row(std::int64_t y) const
    {
        return m_rowTable.empty() ? m_bits + y * m_stride : m_rowTable[static_cast<std::size_t>(y)];
    }

    const QImage& ToQImage() const { return m_image; }
    // Gives the picture up, so that it can be changed without a copy.
    QImage Take() &&
    {
        m_bits = nullptr;
        m_stride = 0;
        m_rowTable.clear();
        return std::move(m_image);
    }

private:
    QImage m_image;
    // The image never changes after decoding, so its rows can be addressed directly.
    const std::uint32_t* m_bits = nullptr;
    std::int64_t m_stride = 0; // in words
    // For a picture of some rows: each full row's pixels, null where absent.
    std::vector<const std::uint32_t*> m_rowTable;
    LoadProblem m_problem = LoadProblem::None;
};

} // namespace pakuma
