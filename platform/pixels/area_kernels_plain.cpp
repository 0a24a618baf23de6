#include "platform/pixels/area_kernels.h"

#include <algorithm>

namespace pakuma::area {
namespace {

std::uint32_t Red(std::uint32_t px) { return (px >> 16) & 0xFF; }
std::uint32_t Green(std::uint32_t px) { return (px >> 8) & 0xFF; }
std::uint32_t Blue(std::uint32_t px) { return px & 0xFF; }

// The sum over one span of one row, the image pixels weighted by their
// overlaps, for the three colour channels.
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

} // namespace

void AcrossPlain(const AcrossTask& task)
{
    const auto inner = static_cast<std::uint64_t>(task.inner);
    const auto whole = static_cast<std::uint64_t>(task.whole);
    const std::uint64_t half = task.shift > 0 ? std::uint64_t{1} << (task.shift - 1) : 0;
    // Row after row, each read from start to end (which the processor
    // fetches ahead of use), each column's sum written to its own run.
    for (std::int64_t y = 0; y < task.image->Height(); ++y) {
        const std::uint32_t* row = task.image->Row(y);
        std::uint32_t* o = task.out + y * kLanes;
        for (const Span& s : task.spans) {
            const Sums sum = SumAcross(row, s, inner, whole);
            o[0] = static_cast<std::uint32_t>((sum.blue + half) >> task.shift);
            o[1] = static_cast<std::uint32_t>((sum.green + half) >> task.shift);
            o[2] = static_cast<std::uint32_t>((sum.red + half) >> task.shift);
            o[3] = 0;
            o += task.columnStride;
        }
    }
}

void DownPlain(const DownTask& task)
{
    const std::int64_t dstLen = task.step.dstLen;
    Position lo = task.lo;
    for (std::int64_t d = 0; d < task.count; ++d) {
        const Position hi = task.step(lo);
        const Span s = SpanBetween(lo, hi, dstLen);
        lo = hi;
        const std::uint32_t* head = task.values + s.first * kLanes;
        const std::uint32_t* tail = task.values + s.last * kLanes;
        const double fw = s.first == s.last ? static_cast<double>(task.whole) : static_cast<double>(s.firstWeight);
        // The sums are whole numbers well below 2^53, so adding them as
        // doubles is exact and the order of the adding does not matter.
        double sum[3];
        for (int ch = 0; ch < 3; ++ch)
            sum[ch] = fw * head[ch];
        if (s.first != s.last) {
            std::int64_t between[3] = {0, 0, 0};
            for (const std::uint32_t* v = head + kLanes; v < tail; v += kLanes)
                for (int ch = 0; ch < 3; ++ch)
                    between[ch] += v[ch];
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += static_cast<double>(dstLen) * static_cast<double>(between[ch])
                    + static_cast<double>(s.lastWeight) * tail[ch];
        }
        std::uint32_t out = 0xFF000000u;
        for (int ch = 0; ch < 3; ++ch)
            out |= static_cast<std::uint32_t>(std::min(sum[ch] * task.scale + 0.5, 255.0)) << (8 * ch);
        task.out[d] = out;
    }
}

} // namespace pakuma::area
