#include "platform/area_stretch.h"

#include <algorithm>

namespace pakuma {
namespace {

__extension__ using Int128 = __int128;

// Means are kept with 16 fraction bits, so that reducing across and then
// down rounds only once, at the end.
constexpr int kFraction = 16;
// Image rows reduced across together; see AverageAcross.
constexpr std::int64_t kBandRows = 16;

// Where a destination pixel falls on the source pixels: lengths are counted
// in units of 1/dstLen source pixel, so that every overlap is a whole
// number. Destination index i covers [i * srcLen, (i + 1) * srcLen); source
// pixel s covers [s * dstLen, (s + 1) * dstLen). A position is held as the
// source pixel it falls in and how far into it.
struct Position {
    std::int64_t pixel = 0;
    std::int64_t into = 0; // 0 <= into < dstLen
};

Position PositionOf(std::int64_t i, std::int64_t srcLen, std::int64_t dstLen)
{
    const Int128 at = Int128(i) * srcLen;
    return {static_cast<std::int64_t>(at / dstLen), static_cast<std::int64_t>(at % dstLen)};
}

// The next destination pixel's position, one srcLen further on.
struct Step {
    std::int64_t pixels = 0;
    std::int64_t into = 0;
    std::int64_t dstLen = 1;

    Position operator()(Position p) const
    {
        p.pixel += pixels;
        p.into += into;
        if (p.into >= dstLen) {
            p.into -= dstLen;
            ++p.pixel;
        }
        return p;
    }
};

Step StepOf(std::int64_t srcLen, std::int64_t dstLen) { return {srcLen / dstLen, srcLen % dstLen, dstLen}; }

// The source pixels a destination pixel from `lo` to `hi` touches: the
// first and the last with the overlaps at both ends; those between are
// covered whole (overlap dstLen). One pixel alone has the overlap srcLen.
struct Span {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t firstWeight = 0;
    std::int64_t lastWeight = 0;
};

Span SpanBetween(Position lo, Position hi, std::int64_t dstLen)
{
    Span s;
    s.first = lo.pixel;
    s.last = hi.into == 0 ? hi.pixel - 1 : hi.pixel;
    s.firstWeight = dstLen - lo.into;
    s.lastWeight = hi.into == 0 ? dstLen : hi.into;
    return s;
}

std::uint32_t Red(std::uint32_t px) { return (px >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t px) { return (px >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t px) { return px & 0xFF; }

} // namespace

AreaColumns::AreaColumns(const Image& image, std::int64_t faceWidth, std::int64_t first, std::int64_t end)
    : m_first(first)
    , m_end(end)
    , m_imageHeight(image.Height())
{
    AverageAcross(image, faceWidth);
}

std::uint64_t AreaColumns::BytesFor(const Image& image, std::int64_t first, std::int64_t end)
{
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, end - first)) * static_cast<std::uint64_t>(image.Height())
        * 3 * sizeof(std::uint32_t);
}

void AreaColumns::AverageAcross(const Image& image, std::int64_t faceWidth)
{
    const std::int64_t width = image.Width();
    const std::int64_t columns = m_end - m_first;
    m_across.resize(static_cast<std::size_t>(columns * m_imageHeight * 3));
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(columns));
    const Step step = StepOf(width, faceWidth);
    Position lo = PositionOf(m_first, width, faceWidth);
    for (std::int64_t k = m_first; k < m_end; ++k) {
        const Position hi = step(lo);
        spans.push_back(SpanBetween(lo, hi, faceWidth));
        lo = hi;
    }
    // A sum over a column's span weighs width units in all; this multiplier
    // turns it into a mean with kFraction fraction bits.
    const std::uint64_t perUnit = (std::uint64_t{1} << (32 + kFraction)) / static_cast<std::uint64_t>(width);
    const auto mean = [perUnit](std::uint64_t sum) {
        return static_cast<std::uint32_t>((sum * perUnit + (std::uint64_t{1} << 31)) >> 32);
    };
    const auto inner = static_cast<std::uint64_t>(faceWidth);
    // A band of rows at a time, column after column within it: each
    // column's means are written in one run, and the band's rows stay in the
    // processor's cache while its columns are walked.
    for (std::int64_t y0 = 0; y0 < m_imageHeight; y0 += kBandRows) {
        const std::int64_t y1 = std::min(m_imageHeight, y0 + kBandRows);
        std::uint32_t* out = m_across.data() + y0 * 3;
        for (const Span& s : spans) {
            std::uint32_t* o = out;
            for (std::int64_t y = y0; y < y1; ++y, o += 3) {
                const std::uint32_t* row = image.Row(y);
                const std::uint32_t head = row[s.first];
                if (s.first == s.last) {
                    o[0] = Red(head) << kFraction;
                    o[1] = Green(head) << kFraction;
                    o[2] = Blue(head) << kFraction;
                    continue;
                }
                const std::uint32_t tail = row[s.last];
                const auto fw = static_cast<std::uint64_t>(s.firstWeight);
                const auto lw = static_cast<std::uint64_t>(s.lastWeight);
                std::uint64_t red = fw * Red(head) + lw * Red(tail);
                std::uint64_t green = fw * Green(head) + lw * Green(tail);
                std::uint64_t blue = fw * Blue(head) + lw * Blue(tail);
                // Red and blue are summed in one word, green in another, up to
                // 256 pixels at a time so that blue's sum cannot reach red's bits.
                for (std::int64_t i = s.first + 1; i < s.last;) {
                    const std::int64_t stop = std::min(s.last, i + 256);
                    std::uint32_t redBlue = 0, greens = 0;
                    for (; i < stop; ++i) {
                        redBlue += row[i] & 0x00FF00FFu;
                        greens += row[i] & 0x0000FF00u;
                    }
                    red += inner * (redBlue >> 16);
                    green += inner * (greens >> 8);
                    blue += inner * (redBlue & 0xFFFFu);
                }
                o[0] = mean(red);
                o[1] = mean(green);
                o[2] = mean(blue);
            }
            out += m_imageHeight * 3;
        }
    }
}

const std::uint32_t* AreaColumns::ColumnValues(std::int64_t k) const
{
    return m_across.data() + (k - m_first) * m_imageHeight * 3;
}

namespace {

// The pixel over the span of rows of one column's values.
std::uint32_t Down(const std::uint32_t* values, const Span& s, std::int64_t dstLen, double scale)
{
    const std::uint32_t* head = values + s.first * 3;
    std::uint64_t sum[3];
    if (s.first == s.last) {
        for (int ch = 0; ch < 3; ++ch)
            sum[ch] = head[ch];
        scale = 1.0 / double(1 << kFraction);
    } else {
        const std::uint32_t* tail = values + s.last * 3;
        std::uint64_t between[3] = {0, 0, 0};
        for (const std::uint32_t* v = head + 3; v < tail; v += 3) {
            between[0] += v[0];
            between[1] += v[1];
            between[2] += v[2];
        }
        const auto fw = static_cast<std::uint64_t>(s.firstWeight);
        const auto lw = static_cast<std::uint64_t>(s.lastWeight);
        const auto inner = static_cast<std::uint64_t>(dstLen);
        for (int ch = 0; ch < 3; ++ch)
            sum[ch] = fw * head[ch] + inner * between[ch] + lw * tail[ch];
    }
    std::uint32_t out = 0xFF000000u;
    for (int ch = 0; ch < 3; ++ch) {
        const auto v = static_cast<std::uint32_t>(static_cast<double>(sum[ch]) * scale + 0.5);
        out |= std::min<std::uint32_t>(v, 255) << (16 - 8 * ch);
    }
    return out;
}

} // namespace

std::uint32_t AreaColumns::Pixel(const std::uint32_t* values, std::int64_t d, std::int64_t height) const
{
    const Position lo = PositionOf(d, m_imageHeight, height);
    const Position hi = StepOf(m_imageHeight, height)(lo);
    const double scale = 1.0 / (static_cast<double>(m_imageHeight) * double(1 << kFraction));
    return Down(values, SpanBetween(lo, hi, height), height, scale);
}

void AreaColumns::Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1,
                         std::uint32_t* out) const
{
    const std::uint32_t* values = ColumnValues(k);
    // Rows above and below the column repeat its edge rows.
    const std::int64_t in0 = std::clamp<std::int64_t>(d0, 0, height);
    const std::int64_t in1 = std::clamp<std::int64_t>(d1, in0, height);
    if (d0 < in0) {
        const std::uint32_t edge = Pixel(values, 0, height);
        std::fill(out, out + (std::min(d1, in0) - d0), edge);
    }
    if (in1 < d1) {
        const std::uint32_t edge = Pixel(values, height - 1, height);
        std::fill(out + (std::max(in1, d0) - d0), out + (d1 - d0), edge);
    }
    if (in0 >= in1)
        return;
    const double scale = 1.0 / (static_cast<double>(m_imageHeight) * double(1 << kFraction));
    const Step step = StepOf(m_imageHeight, height);
    Position lo = PositionOf(in0, m_imageHeight, height);
    for (std::int64_t d = in0; d < in1; ++d) {
        const Position hi = step(lo);
        out[d - d0] = Down(values, SpanBetween(lo, hi, height), height, scale);
        lo = hi;
    }
}

} // namespace pakuma
