#include "render/box_layout.h"

#include "render/wide_math.h"

#include <cmath>

namespace pakuma {

BoxLayout ComputeLayout(const BoxGeometry& g, std::int64_t canvasW, std::int64_t canvasH)
{
    BoxLayout l;
    l.canvasW = canvasW;
    l.canvasH = canvasH;
    // Half the angle by integer division: an odd angle loses its half degree.
    l.theta = (g.shadowAngle / 2) * kDegToRad;
    l.dx = TruncToInt(std::cos(l.theta) * g.shadowLength);
    l.boxW = l.dx + g.rightWidth + g.leftWidth;
    l.boxH = std::int64_t{g.totalHeight} + g.reflectionLength;
    l.cX = canvasW > l.boxW ? (canvasW - l.boxW) / 2 : 0;
    l.cY = canvasH > l.boxH ? (canvasH - l.boxH) / 2 : 0;
    l.xL = l.cX + l.dx;
    l.xF = l.xL + g.leftWidth;
    l.dL = (std::int64_t{g.totalHeight} - g.leftHeight) / 2;
    l.dR = (std::int64_t{g.totalHeight} - g.rightHeight) / 2;
    return l;
}

} // namespace pakuma
