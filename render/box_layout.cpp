/*
 * Computes where the box picture sits on a canvas from the resolved settings, in 64-bit integers.
 */
#include "render/box_layout.h"

#include "render/wide_math.h"

#include <cmath>

namespace pakuma {

BoxLayout ComputeLayout(const RendererSettings& s, std::int64_t canvasW, std::int64_t canvasH)
{
    BoxLayout l;
    l.canvasW = canvasW;
    l.canvasH = canvasH;
    // Half the angle by integer division: an odd angle loses its half degree.
    l.theta = (s.shadowAngle / 2) * kDegToRad;
    // With the defaults: angle 15 halves to 7, and cos 7° × 25 ≈ 24.8 gives dx 24. Then boxW is 24
    // + 120 + 20 = 164, boxH is 200 + 90 = 290, and dL is (200 − 180) / 2 = 10.
    l.dx = TruncToInt(std::cos(l.theta) * s.shadowLength);
    l.boxW = l.dx + s.rightWidth + s.leftWidth;
    l.boxH = std::int64_t{s.totalHeight} + s.reflectionLength;
    l.cX = canvasW > l.boxW ? (canvasW - l.boxW) / 2 : 0;
    l.cY = canvasH > l.boxH ? (canvasH - l.boxH) / 2 : 0;
    l.xL = l.cX + l.dx;
    l.xF = l.xL + s.leftWidth;
    l.dL = (std::int64_t{s.totalHeight} - s.leftHeight) / 2;
    l.dR = (std::int64_t{s.totalHeight} - s.rightHeight) / 2;
    return l;
}

} // namespace pakuma
