#pragma once

#include "render/box_params.h"

namespace pakuma {

// The setting that a panel control (trackbar or check box) shows; null for
// any other control.
inline const BoxSetting* SettingOfControl(int controlId)
{
    for (const BoxSetting& setting : kBoxSettings)
        if (setting.control == controlId)
            return &setting;
    return nullptr;
}

} // namespace pakuma
