/*
 * Maps the columns of a face drawn in perspective back to picture columns. PerspectiveSpread holds
 * the inverse projective map from a share of the face's width to a share of the picture's width,
 * and SpreadOf builds one from the box's height and shortening. PerspectiveColumn samples one
 * picture column at a face column's centre. PerspectiveColumns precomputes, for a range of face
 * columns, each picture row averaged over the picture span that column covers, and Column later
 * resamples that by area to the face column's height.
 */
#include "render/perspective_face.h"

#include <algorithm>
#include <cmath>

namespace pakuma {

bool PerspectiveSpread::Applies() const
{
    // With equal heights PictureAt returns a unchanged, and a non-finite height would carry NaN or
    // infinity into its ratio.
    return leftHeight > 0 && rightHeight > 0 && leftHeight != rightHeight && std::isfinite(leftHeight)
        && std::isfinite(rightHeight);
}

double PerspectiveSpread::PictureAt(double a) const
{
    // A side's depth is inversely as its height; the inverse of the map
    // that places the picture's part u at u / depth over the sides' mean.
    const double sum = a * rightHeight + (1.0 - a) * leftHeight;
    // Example: leftHeight 100, rightHeight 50, a = 0.5 gives 25 / 75 = 1/3, so the taller left
    // half of the face shows only the picture's first third.
    return sum > 0 ? std::clamp(a * rightHeight / sum, 0.0, 1.0) : a;
}

PerspectiveSpread SpreadOf(std::int64_t totalHeight, std::int64_t shortening, bool farEdgeFirst)
{
    const double nearSide = static_cast<double>(totalHeight);
    // The far side loses the shortening at both top and bottom, so totalHeight 200 with shortening
    // 30 gives a far side of 140.
    const double farSide = static_cast<double>(totalHeight) - 2.0 * static_cast<double>(shortening);
    return farEdgeFirst ? PerspectiveSpread{farSide, nearSide} : PerspectiveSpread{nearSide, farSide};
}

std::int64_t PerspectiveColumn(const PerspectiveSpread& spread, std::int64_t k, std::int64_t faceWidth,
                               std::int64_t imageWidth)
{
    // Sampled at the column's centre, so faceWidth 10 and k = 0 give a = 0.05.
    const double a = (static_cast<double>(k) + 0.5) / static_cast<double>(faceWidth);
    const auto column = static_cast<std::int64_t>(spread.PictureAt(a) * static_cast<double>(imageWidth));
    // A share of exactly 1 would give imageWidth, one past the last column.
    return std::clamp<std::int64_t>(column, 0, imageWidth - 1);
}

PerspectiveColumns::PerspectiveColumns(const Image& image, const PerspectiveSpread& spread,
                                       std::int64_t faceWidth, std::int64_t first, std::int64_t end)
    : m_first(first)
    , m_imageHeight(image.Height())
{
    const auto width = static_cast<double>(image.Width());
    const std::int64_t columns = std::max<std::int64_t>(0, end - first);
    // Three floats (red, green, blue) per picture row, stored face column after face column.
    m_across.assign(static_cast<std::size_t>(columns * m_imageHeight * 3), 0.0f);
    for (std::int64_t k = first; k < end; ++k) {
        double lo = spread.PictureAt(static_cast<double>(k) / static_cast<double>(faceWidth)) * width;
        double hi = spread.PictureAt(static_cast<double>(k + 1) / static_cast<double>(faceWidth)) * width;
        // Keeps span nonzero, and the single weight then equals span, so the column is that one
        // picture pixel.
        if (hi - lo < 1e-9) // narrower than a picture column: its own column
            hi = std::min(width, lo + 1e-9);
        const auto x0 = static_cast<std::int64_t>(std::floor(lo));
        const auto x1 = std::min(image.Width() - std::int64_t{1}, static_cast<std::int64_t>(std::ceil(hi)) - 1);
        float* out = m_across.data() + (k - first) * m_imageHeight * 3;
        for (std::int64_t y = 0; y < m_imageHeight; ++y, out += 3) {
            const std::uint32_t* row = image.Row(y);
            double r = 0, g = 0, b = 0;
            for (std::int64_t x = x0; x <= std::max(x0, x1); ++x) {
                // Overlap of [lo, hi) with picture column x. For lo 2.5 and hi 4.0, columns 2 and
                // 3 weigh 0.5 and 1.0, and the sum is divided by 1.5.
                const double w = std::min(hi, double(x + 1)) - std::max(lo, double(x));
                const std::uint32_t px = row[std::min<std::int64_t>(x, image.Width() - 1)];
                r += w * ((px >> 16) & 0xFF);
                g += w * ((px >> 8) & 0xFF);
                b += w * (px & 0xFF);
            }
            const double span = hi - lo;
            out[0] = static_cast<float>(r / span);
            out[1] = static_cast<float>(g / span);
            out[2] = static_cast<float>(b / span);
        }
    }
}

std::uint32_t PerspectiveColumns::Pixel(const float* values, std::int64_t d, std::int64_t height) const
{
    // Picture rows per face row; rows are averaged by overlap as columns were.
    const double scale = static_cast<double>(m_imageHeight) / static_cast<double>(height);
    const double lo = static_cast<double>(d) * scale, hi = lo + scale;
    const auto y0 = static_cast<std::int64_t>(lo);
    const auto y1 = std::min(m_imageHeight - 1, static_cast<std::int64_t>(std::ceil(hi)) - 1);
    double sum[3] = {0, 0, 0};
    for (std::int64_t y = y0; y <= std::max(y0, y1); ++y) {
        const double w = std::min(hi, double(y + 1)) - std::max(lo, double(y));
        const float* v = values + std::min(y, m_imageHeight - 1) * 3;
        for (int c = 0; c < 3; ++c)
            sum[c] += w * v[c];
    }
    std::uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c)
        out |= static_cast<std::uint32_t>(std::clamp(sum[c] / scale + 0.5, 0.0, 255.0)) << (16 - 8 * c);
    return out;
}

void PerspectiveColumns::Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1,
                                std::uint32_t* out) const
{
    const float* values = m_across.data() + (k - m_first) * m_imageHeight * 3;
    for (std::int64_t d = d0; d < d1; ++d)
        out[d - d0] = Pixel(values, std::clamp<std::int64_t>(d, 0, height - 1), height);
}

} // namespace pakuma
