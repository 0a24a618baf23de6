#pragma once

#include "platform/pixels/surface.h"

#include <cstdint>
#include <limits>

namespace pakuma {

inline constexpr std::int64_t kEndlessFade = std::numeric_limits<std::int64_t>::max();

// Writes the accumulating grey fade g(j) = min(255, trunc(j * rate + g(j - 1))),
// g(-1) = start, to the surface pixels (x, top + j) for j = 0, 1, ... below
// count. With stopAtWhite it ends after the first white pixel it writes.
// Each step adds to the previous grey, so the fade speeds up as it goes.
void WriteGreyFade(Surface& surface, std::int64_t x, std::int64_t top, int start, double rate,
                   std::int64_t count, bool stopAtWhite);

} // namespace pakuma
