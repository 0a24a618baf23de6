#pragma once

#include <QRect>

namespace pakuma {

// Dialog units of the 8-point dialog font (base units 6 x 13) to pixels,
// rounded to the nearest pixel.
constexpr int DuToPxX(int du) { return (du * 6 + 2) / 4; }
constexpr int DuToPxY(int du) { return (du * 13 + 4) / 8; }

constexpr QRect DuRect(int x, int y, int w, int h)
{
    return {DuToPxX(x), DuToPxY(y), DuToPxX(w), DuToPxY(h)};
}

} // namespace pakuma
