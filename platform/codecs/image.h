#pragma once

#include "platform/codecs/load_problem.h"

#include <QImage>

#include <cstdint>
#include <utility>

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

    bool IsEmpty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    LoadProblem Problem() const { return m_problem; }

    const std::uint32_t* Row(std::int64_t y) const { return m_bits + y * m_stride; }

    const QImage& ToQImage() const { return m_image; }
    // Gives the picture up, so that it can be changed without a copy.
    QImage Take() &&
    {
        m_bits = nullptr;
        m_stride = 0;
        return std::move(m_image);
    }

private:
    QImage m_image;
    // The image never changes after decoding, so its rows can be addressed directly.
    const std::uint32_t* m_bits = nullptr;
    std::int64_t m_stride = 0; // in words
    LoadProblem m_problem = LoadProblem::None;
};

} // namespace pakuma
