#include "platform/area_stretch.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pakuma {
namespace {

__extension__ using Int128 = __int128;

// Sums across are kept whole (not divided into means), so that reducing
// across and then down rounds only once, at the end; four words a row, one
// per byte of a pixel, so that all four can be written at once.
constexpr std::int64_t kLanes = 4;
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
    , m_imageWidth(image.Width())
    , m_imageHeight(image.Height())
{
    AverageAcross(image, faceWidth);
}

std::uint64_t AreaColumns::BytesFor(const Image& image, std::int64_t first, std::int64_t end)
{
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, end - first)) * static_cast<std::uint64_t>(image.Height())
        * kLanes * sizeof(std::uint32_t);
}

namespace {

// The sum over one span of one row, the image pixels weighted by their
// overlaps, for the three colour channels; `inner` is the weight of the
// pixels wholly covered, `whole` that of a span of one pixel.
struct Sums {
    std::uint64_t red = 0, green = 0, blue = 0;
};

Sums SumAcross(const std::uint32_t* row, const Span& s, std::uint64_t inner, std::uint64_t whole)
{
    const std::uint32_t head = row[s.first];
    if (s.first == s.last) {
        const std::uint64_t w = whole;
        return {w * Red(head), w * Green(head), w * Blue(head)};
    }
    const std::uint32_t tail = row[s.last];
    const auto fw = static_cast<std::uint64_t>(s.firstWeight);
    const auto lw = static_cast<std::uint64_t>(s.lastWeight);
    Sums sum{fw * Red(head) + lw * Red(tail), fw * Green(head) + lw * Green(tail), fw * Blue(head) + lw * Blue(tail)};
    // Red and blue are summed in one word, green in another, up to 256
    // pixels at a time so that blue's sum cannot reach red's bits.
    for (std::int64_t i = s.first + 1; i < s.last;) {
        const std::int64_t stop = std::min(s.last, i + 256);
        std::uint32_t redBlue = 0, greens = 0;
        for (; i < stop; ++i) {
            redBlue += row[i] & 0x00FF00FFu;
            greens += row[i] & 0x0000FF00u;
        }
        sum.red += inner * (redBlue >> 16);
        sum.green += inner * (greens >> 8);
        sum.blue += inner * (redBlue & 0xFFFFu);
    }
    return sum;
}

#ifdef __SSE2__
// The same sum with the four channels side by side in 32-bit lanes (blue,
// green, red, alpha as the bytes lie in memory): the pixels wholly covered
// are added in 16-bit lanes, then each sum is weighted in one multiply-add
// of 16-bit pairs. Needs every weight and the span's inner pixel count
// below 2^15 and 128 (see CanSumInLanes).
void SumAcrossInLanes(const std::uint32_t* row, const Span& s, __m128i innerPair, std::uint32_t whole,
                      std::uint32_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const auto widen = [zero](std::uint32_t px) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(px)), zero); };
    const __m128i head = widen(row[s.first]);
    const __m128i tail = s.first == s.last ? zero : widen(row[s.last]);
    const std::uint32_t weights = s.first == s.last
        ? whole
        : static_cast<std::uint32_t>(s.firstWeight) | (static_cast<std::uint32_t>(s.lastWeight) << 16);
    __m128i sum = _mm_madd_epi16(_mm_unpacklo_epi16(head, tail), _mm_set1_epi32(static_cast<int>(weights)));
    if (s.last - s.first > 1) {
        // Two pixels at a time, in the low and high halves.
        __m128i between = zero;
        std::int64_t i = s.first + 1;
        for (; i + 1 < s.last; i += 2)
            between = _mm_add_epi16(between, _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i)), zero));
        if (i < s.last)
            between = _mm_add_epi16(between, widen(row[i]));
        between = _mm_add_epi16(between, _mm_srli_si128(between, 8));
        sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(between, zero), innerPair));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), sum);
}
#endif

// Whether the sums in 16-bit pairs cannot overflow: weights are at most
// the face's width (and the image's, for a span of one pixel), and a span
// holds at most width / faceWidth + 1 whole pixels.
bool CanSumInLanes(std::int64_t width, std::int64_t faceWidth)
{
#ifdef __SSE2__
    return width < 0x8000 && faceWidth < 0x8000 && width / faceWidth < 120;
#else
    (void)width;
    (void)faceWidth;
    return false;
#endif
}

} // namespace

void AreaColumns::AverageAcross(const Image& image, std::int64_t faceWidth)
{
    const std::int64_t width = image.Width();
    const std::int64_t columns = m_end - m_first;
    m_across.resize(static_cast<std::size_t>(columns * m_imageHeight * kLanes));
    std::vector<Span> spans;
    spans.reserve(static_cast<std::size_t>(columns));
    const Step step = StepOf(width, faceWidth);
    Position lo = PositionOf(m_first, width, faceWidth);
    for (std::int64_t k = m_first; k < m_end; ++k) {
        const Position hi = step(lo);
        spans.push_back(SpanBetween(lo, hi, faceWidth));
        lo = hi;
    }
    // A span's sum weighs `width` units in all, at most 255 * width; past
    // 32 bits it is kept shifted right.
    while ((std::uint64_t{255} * static_cast<std::uint64_t>(width) >> m_shift) > 0xFFFFFFFFu)
        ++m_shift;
    const bool inLanes = CanSumInLanes(width, faceWidth);
    const auto inner = static_cast<std::uint64_t>(faceWidth);
    const std::uint64_t half = m_shift > 0 ? std::uint64_t{1} << (m_shift - 1) : 0;
    // A band of rows at a time, column after column within it: each
    // column's sums are written in one run, and the band's rows stay in the
    // processor's cache while its columns are walked.
    for (std::int64_t y0 = 0; y0 < m_imageHeight; y0 += kBandRows) {
        const std::int64_t y1 = std::min(m_imageHeight, y0 + kBandRows);
        std::uint32_t* out = m_across.data() + y0 * kLanes;
        for (const Span& s : spans) {
            std::uint32_t* o = out;
#ifdef __SSE2__
            if (inLanes) {
                const __m128i innerPair = _mm_set1_epi32(static_cast<int>(faceWidth));
                for (std::int64_t y = y0; y < y1; ++y, o += kLanes)
                    SumAcrossInLanes(image.Row(y), s, innerPair, static_cast<std::uint32_t>(width), o);
                out += m_imageHeight * kLanes;
                continue;
            }
#endif
            for (std::int64_t y = y0; y < y1; ++y, o += kLanes) {
                const Sums sum = SumAcross(image.Row(y), s, inner, static_cast<std::uint64_t>(width));
                o[0] = static_cast<std::uint32_t>((sum.blue + half) >> m_shift);
                o[1] = static_cast<std::uint32_t>((sum.green + half) >> m_shift);
                o[2] = static_cast<std::uint32_t>((sum.red + half) >> m_shift);
                o[3] = 0;
            }
            out += m_imageHeight * kLanes;
        }
    }
}

const std::uint32_t* AreaColumns::ColumnValues(std::int64_t k) const
{
    return m_across.data() + (k - m_first) * m_imageHeight * kLanes;
}

namespace {

// The pixel over the span of rows of one column's sums; `whole` is the
// weight of a span of one row, `scale` turns a sum into a channel value.
std::uint32_t Down(const std::uint32_t* values, const Span& s, std::int64_t dstLen, std::uint64_t whole, double scale)
{
    const std::uint32_t* head = values + s.first * kLanes;
    std::uint64_t sum[3];
    if (s.first == s.last) {
        for (int ch = 0; ch < 3; ++ch)
            sum[ch] = whole * head[ch];
    } else {
        const std::uint32_t* tail = values + s.last * kLanes;
        std::uint64_t between[3] = {0, 0, 0};
        for (const std::uint32_t* v = head + kLanes; v < tail; v += kLanes) {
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
        out |= std::min<std::uint32_t>(v, 255) << (8 * ch);
    }
    return out;
}

} // namespace

double AreaColumns::Scale() const
{
    return std::ldexp(1.0, m_shift) / (static_cast<double>(m_imageHeight) * static_cast<double>(m_imageWidth));
}

std::uint32_t AreaColumns::Pixel(const std::uint32_t* values, std::int64_t d, std::int64_t height) const
{
    const Position lo = PositionOf(d, m_imageHeight, height);
    const Position hi = StepOf(m_imageHeight, height)(lo);
    return Down(values, SpanBetween(lo, hi, height), height, static_cast<std::uint64_t>(m_imageHeight), Scale());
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
    const double scale = Scale();
    const auto whole = static_cast<std::uint64_t>(m_imageHeight);
    const Step step = StepOf(m_imageHeight, height);
    Position lo = PositionOf(in0, m_imageHeight, height);
    for (std::int64_t d = in0; d < in1; ++d) {
        const Position hi = step(lo);
        out[d - d0] = Down(values, SpanBetween(lo, hi, height), height, whole, scale);
        lo = hi;
    }
}

} // namespace pakuma
