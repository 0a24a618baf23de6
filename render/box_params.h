#pragma once

#include <QtGlobal>

#include <cstdint>

namespace pakuma {

// The twelve settings of one render, in the order the panel keeps them and a
// preset stores them. The switches are single bytes; any non-zero is on.
// A value-initialised BoxParams holds the built-in preset "default".
struct BoxParams {
    std::int32_t totalHeight = 200;
    std::int32_t leftPercent = 90;
    std::int32_t rightPercent = 85;
    std::int32_t leftWidth = 20;
    std::int32_t rightWidth = 120;
    std::int32_t shadowLength = 25;
    std::int32_t shadowAngle = 15;
    std::int32_t shadowIntensity = 90;
    std::int32_t reflectionLength = 90;
    std::int32_t reflectionIntensity = 90;
    std::uint8_t useShadow = 1;
    std::uint8_t useReflection = 1;

    friend bool operator==(const BoxParams&, const BoxParams&) = default;
};

inline constexpr BoxParams kDefaultParams{};

// The groups in which the renderer takes its settings.
enum class SettingGroup { Switches, Box, Shadow, Reflection };

inline constexpr SettingGroup kSettingGroups[] = {SettingGroup::Switches, SettingGroup::Box, SettingGroup::Shadow,
                                                  SettingGroup::Reflection};

// One setting and every place that knows it: the preset codec, the command
// line and its batch columns, the panel and --scale/--fit read this table.
struct BoxSetting {
    std::int32_t BoxParams::*number; // null for a switch
    std::uint8_t BoxParams::*flag;   // null for a number
    SettingGroup group;
    const char* option; // command-line name; a switch's option turns it off
    const char* help;   // command-line help; a number's gets its default added
    int control;        // the panel's trackbar, or a switch's check box
    int edit;           // the edit box that shows a trackbar's position; 0 for a switch
    int minimum, maximum; // the trackbar's range; the setting itself takes any value
    bool isLength;      // scaled by --scale and --fit

    constexpr bool IsSwitch() const { return flag != nullptr; }
    // A switch keeps the low eight bits, as a preset's data does.
    constexpr std::int32_t Get(const BoxParams& p) const { return number ? p.*number : std::int32_t{p.*flag}; }
    constexpr void Set(BoxParams& p, std::int32_t value) const
    {
        if (number)
            p.*number = value;
        else
            p.*flag = static_cast<std::uint8_t>(value & 0xFF);
    }
    constexpr std::int32_t Default() const { return Get(kDefaultParams); }
    // About five ticks over the range: a fifth of it, rounded.
    constexpr int TickInterval() const { return (2 * (maximum - minimum) + 5) / 10; }
};

// In the order a preset stores them, which is also the order of the panel's
// trackbars and of the command line's options.
inline constexpr BoxSetting kBoxSettings[] = {
    {&BoxParams::totalHeight, nullptr, SettingGroup::Box, "total-height", QT_TRANSLATE_NOOP("BoxSettings", "Height of the box's front edge in pixels."),
     1005, 1006, 5, 500, true},
    {&BoxParams::leftPercent, nullptr, SettingGroup::Box, "left-percent",
     QT_TRANSLATE_NOOP("BoxSettings", "Height of the spine's far edge, percent of the total height."), 1007, 1008, 1, 100, false},
    {&BoxParams::rightPercent, nullptr, SettingGroup::Box, "right-percent",
     QT_TRANSLATE_NOOP("BoxSettings", "Height of the front's far edge, percent of the total height."), 1009, 1010, 1, 100, false},
    {&BoxParams::leftWidth, nullptr, SettingGroup::Box, "left-width", QT_TRANSLATE_NOOP("BoxSettings", "Width of the spine face in pixels."), 1015, 1016,
     5, 300, true},
    {&BoxParams::rightWidth, nullptr, SettingGroup::Box, "right-width", QT_TRANSLATE_NOOP("BoxSettings", "Width of the front face in pixels."), 1017,
     1018, 5, 300, true},
    {&BoxParams::shadowLength, nullptr, SettingGroup::Shadow, "shadow-length",
     QT_TRANSLATE_NOOP("BoxSettings", "Length of the shadow's run in pixels."), 1020, 1021, 5, 300, true},
    {&BoxParams::shadowAngle, nullptr, SettingGroup::Shadow, "shadow-angle", QT_TRANSLATE_NOOP("BoxSettings", "Shadow angle in degrees."), 1022, 1023, 0,
     90, false},
    {&BoxParams::shadowIntensity, nullptr, SettingGroup::Shadow, "shadow-intensity",
     QT_TRANSLATE_NOOP("BoxSettings", "Darkness of the shadow, 0 to 255."), 1024, 1025, 0, 255, false},
    {&BoxParams::reflectionLength, nullptr, SettingGroup::Reflection, "reflection-length",
     QT_TRANSLATE_NOOP("BoxSettings", "Height of the reflection in pixels."), 1034, 1035, 5, 500, true},
    {&BoxParams::reflectionIntensity, nullptr, SettingGroup::Reflection, "reflection-intensity",
     QT_TRANSLATE_NOOP("BoxSettings", "Strength of the reflection, 0 to 255."), 1036, 1037, 0, 255, false},
    {nullptr, &BoxParams::useShadow, SettingGroup::Switches, "no-shadow", QT_TRANSLATE_NOOP("BoxSettings", "Draw no shadow."), 1019, 0, 0, 1, false},
    {nullptr, &BoxParams::useReflection, SettingGroup::Switches, "no-reflection", QT_TRANSLATE_NOOP("BoxSettings", "Draw no reflection."), 1033, 0, 0, 1,
     false},
};

} // namespace pakuma
