#include "platform/pixels/area_kernels.h"

// Built where the compiler targets SSE2; elsewhere only the plain set is.
#ifdef __SSE2__

#include <algorithm>
#include <vector>

#include <emmintrin.h>

namespace pakuma::area {
namespace {

// The sums across with the four channels side by side in 32-bit lanes
// (blue, green, red, alpha as the bytes lie in memory). A span's pixels are
// taken two at a time, their like channels paired in 16-bit lanes, and
// weighted in one multiply-add of 16-bit pairs; every weight must be below
// 2^15 (see CanSumInLanes).
class LaneSums {
public:
    LaneSums(std::span<const Span> spans, std::int64_t inner, std::int64_t whole)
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
// the face's width (and the image's, for a span of one pixel). Such sums
// stay below 2^31 unshifted.
bool CanSumInLanes(const AcrossTask& task)
{
    return task.whole < 0x8000 && task.inner < 0x8000 && task.shift == 0;
}

} // namespace

void AcrossSse2(const AcrossTask& task)
{
    if (!CanSumInLanes(task)) {
        AcrossPlain(task);
        return;
    }
    const LaneSums lanes(task.spans, task.inner, task.whole);
    const Image& image = *task.image;
    const std::int64_t height = image.Height();
    std::int64_t y = 0;
    // Four rows go together, their sums side by side in a column's run.
    for (; y + 4 <= height; y += 4) {
        const std::uint32_t* const rows[4] = {image.Row(y), image.Row(y + 1), image.Row(y + 2), image.Row(y + 3)};
        // Four rows read side by side are more streams than the processor
        // follows on its own: the rows two groups on are asked for ahead,
        // as far along as this group has come.
        const std::int64_t ahead = std::min(y + 8, height - 4);
        std::uint32_t* o = task.out + y * kLanes;
        for (std::size_t n = 0; n < lanes.Count(); ++n, o += task.columnStride) {
            for (std::int64_t r = 0; r < 4; ++r)
                _mm_prefetch(reinterpret_cast<const char*>(image.Row(ahead + r) + lanes.First(n)), _MM_HINT_T0);
            lanes.Sum<4>(n, rows, o);
        }
    }
    for (; y < height; ++y) {
        const std::uint32_t* row = image.Row(y);
        std::uint32_t* o = task.out + y * kLanes;
        for (std::size_t n = 0; n < lanes.Count(); ++n, o += task.columnStride)
            lanes.Sum<1>(n, &row, o);
    }
}

namespace {

// One pixel down the column; inlined into the loop so that neighbouring
// pixels' work overlaps.
[[gnu::always_inline]] inline std::uint32_t Down(const std::uint32_t* values, const Span& s, std::int64_t dstLen,
                                                 const DownTask& task)
{
    const std::uint32_t* head = values + s.first * kLanes;
    const std::uint32_t* tail = values + s.last * kLanes;
    const double fw = s.first == s.last ? static_cast<double>(task.whole) : static_cast<double>(s.firstWeight);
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
            const std::uint32_t* stop = v + std::min<std::int64_t>(task.rowsAtOnce, (tail - v) / kLanes) * kLanes;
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
    const __m128d factor = _mm_set1_pd(task.scale), half = _mm_set1_pd(0.5), top = _mm_set1_pd(255.0);
    const __m128i outLow = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(_mm_mul_pd(sumLow, factor), half), top));
    const __m128i outHigh = _mm_cvttpd_epi32(_mm_min_pd(_mm_add_pd(_mm_mul_pd(sumHigh, factor), half), top));
    __m128i words = _mm_unpacklo_epi64(outLow, outHigh);
    words = _mm_packus_epi16(_mm_packs_epi32(words, words), words);
    return (static_cast<std::uint32_t>(_mm_cvtsi128_si32(words)) & 0x00FFFFFFu) | 0xFF000000u;
}

} // namespace

void DownSse2(const DownTask& task)
{
    const std::int64_t dstLen = task.step.dstLen;
    Position lo = task.lo;
    for (std::int64_t d = 0; d < task.count; ++d) {
        const Position hi = task.step(lo);
        task.out[d] = Down(task.values, SpanBetween(lo, hi, dstLen), dstLen, task);
        lo = hi;
    }
}

} // namespace pakuma::area

#endif
