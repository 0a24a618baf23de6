#pragma once

#include <algorithm>
#include <cmath>

namespace pakuma {

// The part of a pixel row lying above a straight line across the pixel's
// width, where t0 is how far below the row's top the line is at the
// pixel's left side and `slope` how much further it drops across the
// pixel: the mean of clamp(t0 + slope * u, 0, 1) over u in [0, 1).
inline double PixelShareAbove(double t0, double slope)
{
    // Integral of clamp(t, 0, 1).
    const auto integral = [](double t) {
        if (t <= 0.0)
            return 0.0;
        return t <= 1.0 ? t * t / 2.0 : t - 0.5;
    };
    if (std::abs(slope) < 1e-9)
        return std::clamp(t0, 0.0, 1.0);
    return (integral(t0 + slope) - integral(t0)) / slope;
}

} // namespace pakuma
