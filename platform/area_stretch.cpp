#include "platform/area_stretch.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
// The same sums with the four channels side by side in 32-bit lanes (blue,
// green, red, alpha as the bytes lie in memory). A span's pixels are taken
// two at a time, their like channels paired in 16-bit lanes, and weighted
// in one multiply-add of 16-bit pairs; every weight must be below 2^15 (see
// CanSumInLanes).
class LaneSums {
public:
    LaneSums(const std::vector<Span>& spans, std::int64_t inner, std::int64_t whole)
    {
        for (const Span& s : spans) {
            const std::int64_t length = s.last - s.first + 1;
            m_spans.push_back({s.first, length, m_weights.size()});
            const auto weight = [&](std::int64_t i) -> std::uint32_t {
                if (i >= length)
                    return 0;
                if (length == 1)
                    return static_cast<std::uint32_t>(whole);
                return static_cast<std::uint32_t>(i == 0 ? s.firstWeight : i == length - 1 ? s.lastWeight : inner);
            };
            for (std::int64_t i = 0; i < length; i += 2)
                m_weights.push_back({_mm_set1_epi32(static_cast<int>(weight(i) | weight(i + 1) << 16))});
        }
    }

    std::size_t Count() const { return m_spans.size(); }
    std::int64_t First(std::size_t n) const { return m_spans[n].first; }

    // Writes span n's sums over rows[0 .. R) to out[0 .. 4 * R), R rows
    // at a time so that they share the span's weights and loop.
    template <int R>
    void Sum(std::size_t n, const std::uint32_t* const* rows, std::uint32_t* out) const
    {
        const SpanAt& s = m_spans[n];
        const Pair* w = m_weights.data() + s.weights;
        const __m128i zero = _mm_setzero_si128();
        // Bytes b0 g0 r0 a0 b1 g1 r1 a1 become the words b0 b1 g0 g1 r0 r1 a0 a1.
        const auto pairs = [zero](__m128i two) {
            return _mm_unpacklo_epi8(_mm_unpacklo_epi8(two, _mm_srli_si128(two, 4)), zero);
        };
        __m128i sum[R];
        for (int r = 0; r < R; ++r)
            sum[r] = zero;
        std::int64_t i = s.first;
        const std::int64_t end = s.first + s.length;
        for (; i + 4 <= end; i += 4, w += 2) {
            const __m128i w0 = w[0].weights, w1 = w[1].weights;
            for (int r = 0; r < R; ++r) {
                const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[r] + i));
                const __m128i shifted = _mm_srli_si128(four, 4);
                const __m128i low = _mm_unpacklo_epi8(_mm_unpacklo_epi8(four, shifted), zero);
                const __m128i high = _mm_unpacklo_epi8(_mm_unpackhi_epi8(four, shifted), zero);
                sum[r] = _mm_add_epi32(sum[r], _mm_add_epi32(_mm_madd_epi16(low, w0), _mm_madd_epi16(high, w1)));
            }
        }
        if (i + 2 <= end) {
            for (int r = 0; r < R; ++r)
                sum[r] = _mm_add_epi32(
                    sum[r], _mm_madd_epi16(pairs(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rows[r] + i))), w->weights));
            i += 2;
            ++w;
        }
        if (i < end)
            for (int r = 0; r < R; ++r)
                sum[r] = _mm_add_epi32(sum[r], _mm_madd_epi16(pairs(_mm_cvtsi32_si128(static_cast<int>(rows[r][i]))), w->weights));
        for (int r = 0; r < R; ++r)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * r), sum[r]);
    }

private:
    struct SpanAt {
        std::int64_t first;
        std::int64_t length;
        std::size_t weights; // index of its first pair's weights
    };
    std::vector<SpanAt> m_spans;
    struct Pair {
        __m128i weights; // two pixels' weights, repeated for the four channels
    };
    std::vector<Pair> m_weights;
};

// Whether the sums in 16-bit pairs cannot overflow: weights are at most
// the face's width (and the image's, for a span of one pixel).
bool CanSumInLanes(std::int64_t width, std::int64_t faceWidth)
{
    return width < 0x8000 && faceWidth < 0x8000;
}
#endif

} // namespace

void AreaColumns::AverageAcross(const Image& image, std::int64_t faceWidth)
{
    const std::int64_t width = image.Width();
    const std::int64_t columns = m_end - m_first;
    // Every word is written below, so the buffer is not cleared first.
    m_across.reset(new std::uint32_t[static_cast<std::size_t>(columns * m_imageHeight * kLanes)]);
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
    // 31 bits (rounding included) it is kept shifted right, so that it reads
    // as a signed 32-bit number.
    while ((std::uint64_t{255} * static_cast<std::uint64_t>(width) >> m_shift) >= 0x7FFFFFFFu)
        ++m_shift;
#ifdef __SSE2__
    std::optional<LaneSums> lanes;
    if (CanSumInLanes(width, faceWidth))
        lanes.emplace(spans, faceWidth, width);
#endif
    const auto inner = static_cast<std::uint64_t>(faceWidth);
    const std::uint64_t half = m_shift > 0 ? std::uint64_t{1} << (m_shift - 1) : 0;
    // Row after row, each read from start to end (which the processor
    // fetches ahead of use), each column's sum written to its own run.
    const auto columnStride = static_cast<std::size_t>(m_imageHeight * kLanes);
    std::int64_t y = 0;
#ifdef __SSE2__
    // In lanes, four rows go together, their sums side by side in a column's run.
    if (lanes) {
        for (; y + 4 <= m_imageHeight; y += 4) {
            const std::uint32_t* const rows[4] = {image.Row(y), image.Row(y + 1), image.Row(y + 2), image.Row(y + 3)};
            // Four rows read side by side are more streams than the
            // processor follows on its own: the rows two groups on are
            // asked for ahead, as far along as this group has come.
            const std::int64_t ahead = std::min(y + 8, m_imageHeight - 4);
            std::uint32_t* o = m_across.get() + y * kLanes;
            for (std::size_t n = 0; n < lanes->Count(); ++n, o += columnStride) {
                for (std::int64_t r = 0; r < 4; ++r)
                    _mm_prefetch(reinterpret_cast<const char*>(image.Row(ahead + r) + lanes->First(n)), _MM_HINT_T0);
                lanes->Sum<4>(n, rows, o);
            }
        }
    }
#endif
    for (; y < m_imageHeight; ++y) {
        const std::uint32_t* row = image.Row(y);
        std::uint32_t* o = m_across.get() + y * kLanes;
#ifdef __SSE2__
        if (lanes) {
            for (std::size_t n = 0; n < lanes->Count(); ++n, o += columnStride)
                lanes->Sum<1>(n, &row, o);
            continue;
        }
#endif
        for (const Span& s : spans) {
            const Sums sum = SumAcross(row, s, inner, static_cast<std::uint64_t>(width));
            o[0] = static_cast<std::uint32_t>((sum.blue + half) >> m_shift);
            o[1] = static_cast<std::uint32_t>((sum.green + half) >> m_shift);
            o[2] = static_cast<std::uint32_t>((sum.red + half) >> m_shift);
            o[3] = 0;
            o += columnStride;
        }
    }
}

const std::uint32_t* AreaColumns::ColumnValues(std::int64_t k) const
{
    return m_across.get() + (k - m_first) * m_imageHeight * kLanes;
}

namespace {

// The pixel over the span of rows of one column's sums; `whole` is the
// weight of a span of one row, `scale` turns a sum into a channel value.
// The sums are whole numbers well below 2^53, so adding them as doubles is
// exact. `rowsAtOnce` sums can be added in 31 bits. Inlined into the
// loop down a column, so that neighbouring pixels' work overlaps.
[[gnu::always_inline]] inline std::uint32_t Down(const std::uint32_t* values, const Span& s, std::int64_t dstLen,
                                                 std::int64_t whole, double scale, std::int64_t rowsAtOnce)
{
    const std::uint32_t* head = values + s.first * kLanes;
    const std::uint32_t* tail = values + s.last * kLanes;
    const double fw = s.first == s.last ? static_cast<double>(whole) : static_cast<double>(s.firstWeight);
#ifdef __SSE2__
    // Blue and green in one register, red (and the unused word) in another.
    const auto load = [](const std::uint32_t* v, __m128d& low, __m128d& high) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
        low = _mm_cvtepi32_pd(words);
        high = _mm_cvtepi32_pd(_mm_unpackhi_epi64(words, words));
    };
    __m128d low, high;
    load(head, low, high);
    __m128d sumLow = _mm_mul_pd(low, _mm_set1_pd(fw));
    __m128d sumHigh = _mm_mul_pd(high, _mm_set1_pd(fw));
    if (s.first != s.last) {
        // The rows between are added as whole numbers, as many at a time as
        // cannot overflow, then as doubles.
        __m128d betweenLow = _mm_setzero_pd(), betweenHigh = _mm_setzero_pd();
        for (const std::uint32_t* v = head + kLanes; v < tail;) {
            const std::uint32_t* stop = v + std::min<std::int64_t>(rowsAtOnce, (tail - v) / kLanes) * kLanes;
            __m128i words = _mm_setzero_si128();
            for (; v < stop; v += kLanes)
                words = _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)));
            betweenLow = _mm_add_pd(betweenLow, _mm_cvtepi32_pd(words));
            betweenHigh = _mm_add_pd(betweenHigh, _mm_cvtepi32_pd(_mm_unpackhi_epi64(words, words)));
        }
        const __m128d inner = _mm_set1_pd(static_cast<double>(dstLen));
        const __m128d lw = _mm_set1_pd(static_cast<double>(s.lastWeight));
        load(tail, low, high);
        sumLow = _mm_add_pd(_mm_add_pd(sumLow, _mm_mul_pd(betweenLow, inner)), _mm_mul_pd(low, lw));
        sumHigh = _mm_add_pd(_mm_add_pd(sumHigh, _mm_mul_pd(betweenHigh, inner)), _mm_mul_pd(high, lw));
    }
    const __m128d factor = _mm_set1_pd(scale), half = _mm_set1_pd(0.5), top = _mm_set1_pd(255.0);
    const __m128i outLow = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(_mm_mul_pd(sumLow, factor), half), top));
    const __m128i outHigh = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(_mm_mul_pd(sumHigh, factor), half), top));
    __m128i words = _mm_unpacklo_epi64(outLow, outHigh);
    words = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
    return (static_cast<std::uint32_t>(_mm_cvtsi128_si32(words)) & 0x00FFFFFFu) | 0xFF000000u;
#else
    (void)rowsAtOnce;
    double sum[3];
    for (int ch = 0; ch < 3; ++ch)
        sum[ch] = fw * head[ch];
    if (s.first != s.last) {
        std::int64_t between[3] = {0, 0, 0};
        for (const std::uint32_t* v = head + kLanes; v < tail; v += kLanes) {
            between[0] += v[0];
            between[1] += v[1];
            between[2] += v[2];
        }
        for (int ch = 0; ch < 3; ++ch)
            sum[ch] += static_cast<double>(dstLen) * static_cast<double>(between[ch])
                + static_cast<double>(s.lastWeight) * tail[ch];
    }
    std::uint32_t out = 0xFF000000u;
    for (int ch = 0; ch < 3; ++ch)
        out |= static_cast<std::uint32_t>(std::min(sum[ch] * scale + 0.5, 255.0)) << (8 * ch);
    return out;
#endif
}

} // namespace

std::int64_t AreaColumns::RowsAtOnce() const
{
    const std::uint64_t largest = (std::uint64_t{255} * static_cast<std::uint64_t>(m_imageWidth) >> m_shift) + 1;
    return static_cast<std::int64_t>(std::max<std::uint64_t>(1, 0x7FFFFFFFu / largest));
}

double AreaColumns::Scale() const
{
    return std::ldexp(1.0, m_shift) / (static_cast<double>(m_imageHeight) * static_cast<double>(m_imageWidth));
}

std::uint32_t AreaColumns::Pixel(const std::uint32_t* values, std::int64_t d, std::int64_t height) const
{
    const Position lo = PositionOf(d, m_imageHeight, height);
    const Position hi = StepOf(m_imageHeight, height)(lo);
    return Down(values, SpanBetween(lo, hi, height), height, m_imageHeight, Scale(), RowsAtOnce());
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
    const std::int64_t whole = m_imageHeight;
    const std::int64_t rowsAtOnce = RowsAtOnce();
    const Step step = StepOf(m_imageHeight, height);
    Position lo = PositionOf(in0, m_imageHeight, height);
    for (std::int64_t d = in0; d < in1; ++d) {
        const Position hi = step(lo);
        out[d - d0] = Down(values, SpanBetween(lo, hi, height), height, whole, scale, rowsAtOnce);
        lo = hi;
    }
}

} // namespace pakuma
