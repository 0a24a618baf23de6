#include "render/grey_fade.h"

#include "render/wide_math.h"

#include <algorithm>

namespace pakuma {
namespace {

int Step(std::int64_t j, int grey, double rate)
{
    return static_cast<int>(std::min<std::int64_t>(255, TruncToInt(static_cast<double>(j) * rate + grey)));
}

// The first step after j whose grey differs from `grey`, or `limit` when none
// does before it. The steps' greys never fall, so a galloping search finds it
// in a few probes however slowly the fade moves; a fade that crawls across
// millions of rows above the surface costs no more than a quick one.
std::int64_t NextChange(std::int64_t j, int grey, double rate, std::int64_t limit)
{
    const auto changes = [&](std::int64_t k) { return Step(k, grey, rate) != grey; };
    std::int64_t lo = j;
    std::int64_t hi = limit;
    for (std::int64_t stride = 1; lo < limit - 1; stride *= 2) {
        const std::int64_t probe = stride < limit - 1 - j ? j + stride : limit - 1;
        if (changes(probe)) {
            hi = probe;
            break;
        }
        lo = probe;
    }
    if (hi == limit)
        return limit;
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (changes(mid) ? hi : lo) = mid;
    }
    return hi;
}

void FillRows(Surface& surface, std::int64_t x, std::int64_t from, std::int64_t to, int grey)
{
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min<std::int64_t>(to, surface.Height());
    if (first >= last)
        return;
    const std::uint32_t argb = ToArgb(Grey(grey));
    const Surface::Pixels px = surface.Lock({x, first, 1, last - first});
    for (std::int64_t y = first; y < last; ++y)
        px.At(x, y) = argb;
}

} // namespace

void WriteGreyFade(Surface& surface, std::int64_t x, std::int64_t top, int start, double rate,
                   std::int64_t count, bool stopAtWhite)
{
    if (x < 0 || x >= surface.Width())
        return;
    // Rows at or below the bottom edge would be dropped, and nothing later
    // depends on them.
    const std::int64_t limit = std::min<std::int64_t>(count, surface.Height() - top);
    std::int64_t j = 0;
    int grey = Step(0, start, rate);
    while (j < limit) {
        if (stopAtWhite && grey >= 255) {
            FillRows(surface, x, top + j, top + j + 1, grey);
            return;
        }
        const std::int64_t next = NextChange(j, grey, rate, limit);
        FillRows(surface, x, top + j, top + next, grey);
        if (next >= limit)
            return;
        grey = Step(next, grey, rate);
        j = next;
    }
}

} // namespace pakuma
