#include "platform/area_stretch.h"

#include <algorithm>
#include <cmath>

namespace pakuma {
namespace {

__extension__ using Int128 = __int128;

// Where a span of a destination pixel falls on the source pixels: lengths
// are counted in units of 1/dstLen source pixel, so that every overlap is a
// whole number. Destination index i covers [i * srcLen, (i + 1) * srcLen);
// source pixel s covers [s * dstLen, (s + 1) * dstLen).
struct Span {
    std::int64_t firstSource = 0; // first source pixel touched
    std::int64_t count = 0;       // source pixels touched
    std::int64_t firstWeight = 0; // overlap of the first, the last, and every other
    std::int64_t lastWeight = 0;
    std::int64_t innerWeight = 0;
};

Span SpanOf(std::int64_t i, std::int64_t srcLen, std::int64_t dstLen)
{
    const Int128 lo = Int128(i) * srcLen;
    const Int128 hi = lo + srcLen;
    Span s;
    s.firstSource = static_cast<std::int64_t>(lo / dstLen);
    const auto end = static_cast<std::int64_t>((hi + dstLen - 1) / dstLen);
    s.count = end - s.firstSource;
    s.innerWeight = dstLen;
    if (s.count == 1) {
        s.firstWeight = s.lastWeight = srcLen;
        return s;
    }
    s.firstWeight = static_cast<std::int64_t>(Int128(s.firstSource + 1) * dstLen - lo);
    s.lastWeight = static_cast<std::int64_t>(hi - Int128(end - 1) * dstLen);
    return s;
}

std::uint32_t RoundChannel(double v)
{
    const double r = std::floor(v + 0.5);
    return static_cast<std::uint32_t>(std::clamp(r, 0.0, 255.0));
}

} // namespace

AreaColumns::AreaColumns(const Image& image, std::int64_t faceWidth, std::int64_t first, std::int64_t end)
    : m_first(first)
    , m_end(end)
    , m_imageHeight(image.Height())
{
    AverageAcross(image, faceWidth);
}

void AreaColumns::AverageAcross(const Image& image, std::int64_t faceWidth)
{
    const std::int64_t width = image.Width();
    const std::int64_t columns = m_end - m_first;
    m_across.assign(static_cast<std::size_t>(columns * m_imageHeight * 3), 0.0f);
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(columns));
    for (std::int64_t k = m_first; k < m_end; ++k)
        spans.push_back(SpanOf(k, width, faceWidth));
    const double scale = 1.0 / static_cast<double>(width);
    // Row by row, so that the image is read in order; each column's sums
    // go to its own run of values.
    for (std::int64_t y = 0; y < m_imageHeight; ++y) {
        const std::uint32_t* row = image.Row(y);
        for (std::int64_t c = 0; c < columns; ++c) {
            const Span& s = spans[static_cast<std::size_t>(c)];
            const std::uint32_t* p = row + s.firstSource;
            const auto weighted = [](std::uint32_t px, std::int64_t w, std::uint64_t* sum) {
                sum[0] += static_cast<std::uint64_t>((px >> 16) & 0xFF) * static_cast<std::uint64_t>(w);
                sum[1] += static_cast<std::uint64_t>((px >> 8) & 0xFF) * static_cast<std::uint64_t>(w);
                sum[2] += static_cast<std::uint64_t>(px & 0xFF) * static_cast<std::uint64_t>(w);
            };
            std::uint64_t sum[3] = {0, 0, 0};
            weighted(p[0], s.firstWeight, sum);
            if (s.count > 1) {
                std::uint64_t inner[3] = {0, 0, 0};
                // Red and blue are summed in one word, green in another, up to
                // 256 pixels at a time so that blue's sum cannot reach red's bits.
                for (std::int64_t i = 1; i + 1 < s.count;) {
                    const std::int64_t stop = std::min(s.count - 1, i + 256);
                    std::uint32_t redBlue = 0, green = 0;
                    for (; i < stop; ++i) {
                        redBlue += p[i] & 0x00FF00FFu;
                        green += p[i] & 0x0000FF00u;
                    }
                    inner[0] += redBlue >> 16;
                    inner[1] += green >> 8;
                    inner[2] += redBlue & 0xFFFFu;
                }
                for (int ch = 0; ch < 3; ++ch)
                    sum[ch] += inner[ch] * static_cast<std::uint64_t>(s.innerWeight);
                weighted(p[s.count - 1], s.lastWeight, sum);
            }
            float* out = &m_across[static_cast<std::size_t>((c * m_imageHeight + y) * 3)];
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = static_cast<float>(static_cast<double>(sum[ch]) * scale);
        }
    }
}

void AreaColumns::Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1,
                         std::uint32_t* out) const
{
    const float* across = &m_across[static_cast<std::size_t>((k - m_first) * m_imageHeight * 3)];
    const double scale = 1.0 / static_cast<double>(m_imageHeight);
    for (std::int64_t d = d0; d < d1; ++d) {
        const Span s = SpanOf(std::clamp<std::int64_t>(d, 0, height - 1), m_imageHeight, height);
        double sum[3] = {0, 0, 0};
        for (std::int64_t i = 0; i < s.count; ++i) {
            const double w = static_cast<double>(i == 0 ? s.firstWeight
                                                 : i + 1 == s.count ? s.lastWeight
                                                                    : s.innerWeight);
            const float* v = across + (s.firstSource + i) * 3;
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += w * v[ch];
        }
        out[d - d0] = 0xFF000000u | RoundChannel(sum[0] * scale) << 16 | RoundChannel(sum[1] * scale) << 8
            | RoundChannel(sum[2] * scale);
    }
}

} // namespace pakuma
