#pragma once

#include "render/box_layout.h"
#include "render/box_params.h"
#include "render/box_renderer.h"

namespace pakuma {

// Pushes one group of settings to the renderer, the percentages turned
// into pixel heights.
inline void ApplyGroup(CBoxRenderer& renderer, const BoxParams& params, SettingGroup group)
{
    renderer.TakeSettings(ResolveSettings(params), group);
}

// Pushes every group of settings to the renderer.
inline void ApplyParams(CBoxRenderer& renderer, const BoxParams& params)
{
    for (const SettingGroup group : kSettingGroups)
        ApplyGroup(renderer, params, group);
}

} // namespace pakuma
