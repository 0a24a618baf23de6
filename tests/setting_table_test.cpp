// The table of box settings: each row names one field, its names do not
// clash, and the codec, the scaling and the renderer's groups follow it.
#include "presets/preset_data.h"
#include "render/apply_params.h"
#include "render/box_scale.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pakuma {
namespace {

// Every row must have exactly one of a number or a flag pointer, an option name of its own, and
// control ids unused by any other row. Switches have no edit box, sit in the Switches group and
// are never lengths.
TEST(SettingTable, EachRowOneFieldWithItsOwnNamesAndControls)
{
    std::set<std::string> options;
    std::set<int> controls;
    for (const BoxSetting& s : kBoxSettings) {
        SCOPED_TRACE(s.option);
        // Comparing the two null tests with != works as an exclusive or.
        EXPECT_NE(s.number == nullptr, s.flag == nullptr);
        EXPECT_TRUE(options.insert(s.option).second);
        EXPECT_TRUE(controls.insert(s.control).second);
        if (!s.IsSwitch()) {
            // Edit ids go into the same set as control ids, so an edit id equal to any control id
            // also fails.
            EXPECT_TRUE(controls.insert(s.edit).second);
        }
        EXPECT_EQ(s.IsSwitch(), s.edit == 0);
        EXPECT_EQ(s.IsSwitch(), s.group == SettingGroup::Switches);
        EXPECT_FALSE(s.IsSwitch() && s.isLength);
        EXPECT_LT(s.minimum, s.maximum);
        EXPECT_GE(s.Default(), s.minimum);
        EXPECT_LE(s.Default(), s.maximum);
    }
}

// Every setting, set on its own, lands at its own place in a preset's data
// and reads back from there alone.
TEST(SettingTable, EachSettingHasItsPlaceInAPreset)
{
    const std::string defaults = FormatPresetData(kDefaultParams);
    for (std::size_t i = 0; i < std::size(kBoxSettings); ++i) {
        const BoxSetting& s = kBoxSettings[i];
        SCOPED_TRACE(s.option);
        BoxParams changed = kDefaultParams;
        // A switch flips its 0 or 1 default, and every other row gets its own value, for example
        // -1000 for row 0 and -1003 for row 3.
        const std::int32_t value = s.IsSwitch() ? 1 - s.Default() : -1000 - static_cast<std::int32_t>(i);
        s.Set(changed, value);
        ASSERT_NE(changed, kDefaultParams);
        std::string expected;
        std::size_t field = 0;
        // The extra ',' closes the last field like the others. With "a,b,c" and i = 1 this builds
        // "a,V,c,", and the trailing comma is removed below.
        for (const char c : defaults + ',') {
            if (c != ',') {
                if (field != i)
                    expected += c;
                continue;
            }
            if (field == i)
                expected += std::to_string(value);
            expected += ',';
            ++field;
        }
        expected.pop_back();
        EXPECT_EQ(FormatPresetData(changed), expected);
        EXPECT_EQ(ParsePresetData(expected, kDefaultParams), changed);
    }
}

TEST(SettingTable, ScalingTouchesTheLengthsOnly)
{
    // A factor of 3 must triple every isLength setting and leave every other setting at its
    // default.
    const BoxParams scaled = ScaleLengths(kDefaultParams, 3.0);
    for (const BoxSetting& s : kBoxSettings) {
        SCOPED_TRACE(s.option);
        EXPECT_EQ(s.Get(scaled), s.isLength ? 3 * s.Default() : s.Default());
    }
}

// Applying one group takes that group's settings and no other.
TEST(SettingTable, AGroupCarriesItsOwnSettings)
{
    BoxParams other = kDefaultParams;
    for (const BoxSetting& s : kBoxSettings)
        s.Set(other, s.IsSwitch() ? 0 : s.Default() + 7);
    for (const SettingGroup group : kSettingGroups) {
        CBoxRenderer renderer;
        ApplyParams(renderer, kDefaultParams);
        ApplyGroup(renderer, other, group);
        for (const BoxSetting& s : kBoxSettings) {
            SCOPED_TRACE(s.option);
            EXPECT_EQ(s.Get(renderer.Settings()), s.Get(s.group == group ? other : kDefaultParams));
        }
        // leftHeight and rightHeight are worked out from the params, and only applying the Box
        // group may change them.
        const RendererSettings expected = ResolveSettings(group == SettingGroup::Box ? other : kDefaultParams);
        EXPECT_EQ(renderer.Settings().leftHeight, expected.leftHeight);
        EXPECT_EQ(renderer.Settings().rightHeight, expected.rightHeight);
    }
}

} // namespace
} // namespace pakuma
