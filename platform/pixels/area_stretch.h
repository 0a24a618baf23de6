#pragma once

#include "platform/pixels/area_kernels.h"
#include "platform/codecs/image.h"
#include "platform/pixels/simd.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pakuma {

// The area-averaged counterpart of the nearest-pixel column stretch. Column
// k of a face faceWidth wide covers the image columns [k, k + 1) x
// width / faceWidth, and row d of that column stretched to h rows covers
// the image rows [d, d + 1) x height / h. Each face pixel is the mean of the
// image pixels in that rectangle, each weighted by the part of it covered,
// taken over the stored channel values.
//
// The image is reduced across once, to one value per face column and image
// row; each column is then reduced down to whatever height it is drawn at.
class AreaColumns {
public:
    // Averages across the face columns [first, end); the image must not be
    // empty and 0 <= first <= end <= faceWidth. `simd` picks the kernels,
    // which give the same words whichever is picked.
    AreaColumns(const Image& image, std::int64_t faceWidth, std::int64_t first, std::int64_t end,
                Simd simd = ChosenSimd());

    // Rows [d0, d1) of face column k stretched to `height` rows, as
    // 0xFFRRGGBB words written to out[0 .. d1 - d0). Rows outside the
    // column repeat its nearest edge row.
    void Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1, std::uint32_t* out) const;

    // Memory held for the values across, in bytes.
    static std::uint64_t BytesFor(const Image& image, std::int64_t first, std::int64_t end);

private:
    void AverageAcross(const Image& image, std::int64_t faceWidth);
    const std::uint32_t* ColumnValues(std::int64_t k) const;
    // Rows [d, d + count) of a column with these values across, stretched to `height`.
    void Down(const std::uint32_t* values, std::int64_t d, std::int64_t count, std::int64_t height,
              std::uint32_t* out) const;
    double Scale() const;
    std::int64_t RowsAtOnce() const;

    std::int64_t m_first = 0;
    std::int64_t m_end = 0;
    std::int64_t m_imageWidth = 0;
    std::int64_t m_imageHeight = 0;
    int m_shift = 0; // sums are kept shifted right by this many bits
    area::Kernels m_kernels;
    // Per face column, the weighted sum across its image columns for every
    // image row, each pixel weighted by faceWidth times the part of it
    // covered: blue, green, red and an unused word, column after column.
    std::unique_ptr<std::uint32_t[]> m_across;
};

} // namespace pakuma
