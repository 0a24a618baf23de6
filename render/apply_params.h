#pragma once

#include "render/box_params.h"
#include "render/box_renderer.h"
#include "render/wide_math.h"

namespace pakuma {

// Pushes the box group, the percentages turned into pixel heights.
inline void ApplyBoxGroup(CBoxRenderer& renderer, const BoxParams& p)
{
    renderer.SetBoxGeometry(p.totalHeight, PercentOf(p.totalHeight, p.leftPercent),
                            PercentOf(p.totalHeight, p.rightPercent), p.leftWidth, p.rightWidth);
}

// Pushes all four groups of settings to the renderer.
inline void ApplyParams(CBoxRenderer& renderer, const BoxParams& p)
{
    renderer.SetSwitches(p.useShadow != 0, p.useReflection != 0);
    ApplyBoxGroup(renderer, p);
    renderer.SetShadow(p.shadowLength, p.shadowAngle, p.shadowIntensity);
    renderer.SetReflection(p.reflectionLength, p.reflectionIntensity);
}

} // namespace pakuma
