#pragma once

#include "render/box_params.h"
#include "render/wide_math.h"

#include <cstdint>

namespace pakuma {

// Degrees to radians as the program has always converted them: 3.1415926 / 180.
inline constexpr double kDegToRad = 0.017453292222222222;

// What the renderer holds of the settings: all of them, and the far edges'
// heights in pixels that it draws with in place of the two percentages.
struct RendererSettings : BoxParams {
    std::int32_t leftHeight = PercentOf(totalHeight, leftPercent);
    std::int32_t rightHeight = PercentOf(totalHeight, rightPercent);
};

// The settings as the renderer takes them: each far-edge height is
// totalHeight * percent / 100, truncated.
inline RendererSettings ResolveSettings(const BoxParams& params)
{
    return {params, PercentOf(params.totalHeight, params.leftPercent),
            PercentOf(params.totalHeight, params.rightPercent)};
}

// Where the box picture lies on a canvas. Everything is 64-bit so that any
// 32-bit settings give defined values; drawing clips them to the canvas.
struct BoxLayout {
    double theta = 0;         // elevation of the shadow's run, radians
    std::int64_t dx = 0;      // columns reserved left of the left face for the shadow
    std::int64_t boxW = 0, boxH = 0;
    std::int64_t cX = 0, cY = 0; // margins that centre the box picture
    std::int64_t xL = 0;      // canvas x of the left face's far column
    std::int64_t xF = 0;      // canvas x of the right face's first column
    std::int64_t dL = 0, dR = 0; // how far each far edge is shortened, top and bottom
    std::int64_t canvasW = 0, canvasH = 0;
};

BoxLayout ComputeLayout(const RendererSettings& s, std::int64_t canvasW, std::int64_t canvasH);

} // namespace pakuma
