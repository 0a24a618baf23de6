#pragma once

#include "platform/codecs/image.h"
#include "platform/pixels/simd.h"

#include <cstdint>
#include <span>

// The two loops of the area-averaged stretch, across and down, in a plain
// C++ set and a SIMD set that give the same words.
namespace pakuma::area {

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

inline Position PositionOf(std::int64_t i, std::int64_t srcLen, std::int64_t dstLen)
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

inline Step StepOf(std::int64_t srcLen, std::int64_t dstLen) { return {srcLen / dstLen, srcLen % dstLen, dstLen}; }

// The source pixels a destination pixel from `lo` to `hi` touches: the
// first and the last with the overlaps at both ends; those between are
// covered whole (overlap dstLen). One pixel alone has the overlap srcLen.
struct Span {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t firstWeight = 0;
    std::int64_t lastWeight = 0;
};

inline Span SpanBetween(Position lo, Position hi, std::int64_t dstLen)
{
    Span s;
    s.first = lo.pixel;
    s.last = hi.into == 0 ? hi.pixel - 1 : hi.pixel;
    s.firstWeight = dstLen - lo.into;
    s.lastWeight = hi.into == 0 ? dstLen : hi.into;
    return s;
}

// Every row of `image` summed over each span: span n's sums for row y go
// to out[n * columnStride + y * kLanes ...] as blue, green, red and 0,
// shifted right by `shift` bits (rounded). `inner` is the weight of a
// pixel wholly covered, `whole` that of a span of one pixel.
struct AcrossTask {
    const Image* image = nullptr;
    std::span<const Span> spans;
    std::int64_t inner = 1;
    std::int64_t whole = 1;
    int shift = 0;
    std::uint32_t* out = nullptr;
    std::size_t columnStride = 0;
};

// `count` pixels down one column of sums across, the first at `lo`, each
// the next one `step` on, written to out[0 .. count) as 0xFFRRGGBB.
// `whole` is the weight of a span of one row, `scale` turns a sum into a
// channel value, and `rowsAtOnce` sums can be added in 31 bits.
struct DownTask {
    const std::uint32_t* values = nullptr;
    Position lo;
    Step step;
    std::int64_t count = 0;
    std::int64_t whole = 1;
    double scale = 1.0;
    std::int64_t rowsAtOnce = 1;
    std::uint32_t* out = nullptr;
};

struct Kernels {
    void (*across)(const AcrossTask&);
    void (*down)(const DownTask&);
};

void AcrossPlain(const AcrossTask& task);
void DownPlain(const DownTask& task);
void AcrossSse2(const AcrossTask& task);
void DownSse2(const DownTask& task);

// The set for `simd`, which must be one of BuiltSimd().
Kernels KernelsFor(Simd simd);

} // namespace pakuma::area
