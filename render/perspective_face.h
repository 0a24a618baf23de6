#pragma once

#include "platform/codecs/image.h"

#include <cstdint>
#include <vector>

namespace pakuma {

// A face drawn as a flat rectangle seen in perspective inside the classic
// trapezoid: its vertical sides are leftHeight and rightHeight tall, and
// the picture's columns crowd toward the shorter (farther) side by the
// projective map that takes the picture's rectangle onto the trapezoid.
struct PerspectiveSpread {
    double leftHeight = 0;
    double rightHeight = 0;

    // Whether the map differs from the even spread and is defined: both
    // sides positive and unequal.
    bool Applies() const;
    // The share of the picture's width (0 to 1) that lies left of the share
    // a (0 to 1) of the face's width.
    double PictureAt(double a) const;
};

// The spread of a classic face: column 0 is the far edge for the spine.
PerspectiveSpread SpreadOf(std::int64_t totalHeight, std::int64_t shortening, bool farEdgeFirst);

// The picture column under the centre of face column k of faceWidth.
std::int64_t PerspectiveColumn(const PerspectiveSpread& spread, std::int64_t k, std::int64_t faceWidth,
                               std::int64_t imageWidth);

// The area-averaged counterpart: face column k covers the picture columns
// between PictureAt(k / faceWidth) and PictureAt((k + 1) / faceWidth),
// each row of it then averaged down to the column's height.
class PerspectiveColumns {
public:
    PerspectiveColumns(const Image& image, const PerspectiveSpread& spread, std::int64_t faceWidth,
                       std::int64_t first, std::int64_t end);

    // Rows [d0, d1) of face column k stretched to `height` rows, as
    // 0xFFRRGGBB; rows outside the column repeat its nearest edge row.
    void Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1, std::uint32_t* out) const;

private:
    std::uint32_t Pixel(const float* values, std::int64_t d, std::int64_t height) const;

    std::int64_t m_first = 0;
    std::int64_t m_imageHeight = 0;
    // Per face column, the mean across its picture columns for every
    // picture row: red, green, blue.
    std::vector<float> m_across;
};

} // namespace pakuma
