#pragma once

#include "render/box_params.h"

#include <cstdint>

namespace pakuma {

enum class SettingGroup { Box, Shadow, Reflection };

// A trackbar of the panel, its edit box, its setting and its range.
struct TrackbarSetting {
    int trackbar;
    int edit;
    std::int32_t BoxParams::*field;
    int minimum, maximum, tickInterval;
    SettingGroup group;
};

// In the order the panel's ranges are set and its values shown.
inline constexpr TrackbarSetting kTrackbars[] = {
    {1005, 1006, &BoxParams::totalHeight, 5, 500, 99, SettingGroup::Box},
    {1007, 1008, &BoxParams::leftPercent, 1, 100, 20, SettingGroup::Box},
    {1009, 1010, &BoxParams::rightPercent, 1, 100, 20, SettingGroup::Box},
    {1015, 1016, &BoxParams::leftWidth, 5, 300, 59, SettingGroup::Box},
    {1017, 1018, &BoxParams::rightWidth, 5, 300, 59, SettingGroup::Box},
    {1020, 1021, &BoxParams::shadowLength, 5, 300, 59, SettingGroup::Shadow},
    {1022, 1023, &BoxParams::shadowAngle, 0, 90, 18, SettingGroup::Shadow},
    {1024, 1025, &BoxParams::shadowIntensity, 0, 255, 51, SettingGroup::Shadow},
    {1034, 1035, &BoxParams::reflectionLength, 5, 500, 99, SettingGroup::Reflection},
    {1036, 1037, &BoxParams::reflectionIntensity, 0, 255, 51, SettingGroup::Reflection},
};

} // namespace pakuma
