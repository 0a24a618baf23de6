/*
 * Describes the settings panel as data: named ids for the controls that code looks up, and a fixed
 * template giving each control's kind, id, caption and rectangle in dialog units. The table holds
 * only literals, so converting units to pixels and translating captions is left to the code that
 * reads it.
 */
#pragma once

#include <QtGlobal>

namespace pakuma {

// Control ids of the settings panel.
namespace id {
// Each id from here to kUseReflection equals the bare number of one entry in kPanelControls;
// kPresetList, for example, is the combo box at (5, 53). The table does not use these names, so
// changing an id here means changing the matching entry too.
inline constexpr int kPresetList = 1000;
inline constexpr int kSaveAsNewPreset = 1001;
inline constexpr int kDeletePreset = 1002;
inline constexpr int kSetLeft = 1003;
inline constexpr int kSetRight = 1004;
inline constexpr int kSaveImage = 1012;
inline constexpr int kUseShadow = 1019;
inline constexpr int kLeftThumb = 1026;
inline constexpr int kRightThumb = 1027;
inline constexpr int kApplyPreset = 1028;
inline constexpr int kIcon = 1030;
inline constexpr int kUseReflection = 1033;
// In the 3D View's dock, beside the panel: the top face's thumbnail and
// its Set button.
inline constexpr int kTopThumb = 1040;
// Neither this id nor kTopThumb appears in kPanelControls, so the panel template creates neither
// control.
inline constexpr int kSetTop = 1041;
} // namespace id

enum class ControlKind { GroupBox, ComboBox, Button, Picture, Trackbar, Edit, Label, CheckBox, Icon };

// One control of the panel's template, in dialog units.
struct PanelControl {
    ControlKind kind;
    int id; // 0 for controls no code refers to
    // Empty for controls with no caption. QT_TRANSLATE_NOOP only marks a caption for extraction
    // and leaves the literal unchanged, so it must be translated at run time in the "Panel"
    // context.
    const char* text;
    // Top-left corner and size. The Apply button at x 59, 24 wide, ends at 83, the same right edge
    // as the preset buttons (5 + 78).
    int x, y, width, height;
};

// The panel: 200 x 353 dialog units, controls in template order, which is
// also the tab order.
inline constexpr int kPanelWidthDu = 200;
// Every control fits inside these bounds. The lowest, the Reflection group box, ends at 302 + 46 =
// 348, and the furthest right edge is 195 (5 + 190), leaving 5 units at the right and at the
// bottom.
inline constexpr int kPanelHeightDu = 353;

// The percentage edits 1008 and 1010 are 26 units wide instead of 36. They end at 181, which
// leaves room for the "%" labels at x 183 (ending at 192).
inline constexpr PanelControl kPanelControls[] = {
    {ControlKind::GroupBox, 0, QT_TRANSLATE_NOOP("Panel", "Set Images"), 87, 5, 108, 100},
    {ControlKind::ComboBox, 1000, "", 5, 53, 50, 37},
    {ControlKind::Button, 1001, QT_TRANSLATE_NOOP("Panel", "Save as New Preset"), 5, 87, 78, 14},
    {ControlKind::Button, 1002, QT_TRANSLATE_NOOP("Panel", "Delete the Selected"), 5, 70, 78, 14},
    {ControlKind::Picture, 1026, "", 95, 15, 22, 72},
    {ControlKind::Picture, 1027, "", 125, 15, 63, 72},
    {ControlKind::Button, 1003, QT_TRANSLATE_NOOP("Panel", "Set"), 95, 89, 22, 12},
    {ControlKind::Button, 1004, QT_TRANSLATE_NOOP("Panel", "Set"), 146, 89, 22, 12},
    {ControlKind::GroupBox, 0, QT_TRANSLATE_NOOP("Panel", "Box Size"), 5, 110, 190, 91},
    {ControlKind::Trackbar, 1005, "", 68, 121, 81, 12},
    {ControlKind::Edit, 1006, "", 155, 121, 36, 12},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Total Height"), 9, 122, 40, 8},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Left Percentage"), 9, 137, 52, 8},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Right Percentage"), 9, 152, 56, 8},
    {ControlKind::Trackbar, 1007, "", 68, 136, 81, 12},
    {ControlKind::Edit, 1008, "", 155, 136, 26, 12},
    {ControlKind::Trackbar, 1009, "", 68, 151, 81, 12},
    {ControlKind::Edit, 1010, "", 155, 151, 26, 12},
    {ControlKind::Button, 1012, QT_TRANSLATE_NOOP("Panel", "Save Pakuma Image"), 8, 23, 72, 14},
    {ControlKind::Trackbar, 1015, "", 68, 166, 81, 12},
    {ControlKind::Edit, 1016, "", 155, 166, 36, 12},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Left Width"), 9, 167, 34, 8},
    {ControlKind::Trackbar, 1017, "", 68, 181, 81, 12},
    {ControlKind::Edit, 1018, "", 155, 181, 36, 12},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Right Width"), 9, 183, 38, 8},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Presets"), 5, 43, 25, 8},
    {ControlKind::CheckBox, 1019, QT_TRANSLATE_NOOP("Panel", "Use Shadow"), 5, 210, 55, 10},
    {ControlKind::GroupBox, 0, QT_TRANSLATE_NOOP("Panel", "Shadow"), 5, 222, 190, 62},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Length"), 9, 236, 23, 8},
    {ControlKind::Trackbar, 1020, "", 68, 235, 81, 12},
    {ControlKind::Edit, 1021, "", 155, 235, 36, 12},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Angle"), 9, 251, 19, 8},
    {ControlKind::Trackbar, 1022, "", 68, 250, 81, 12},
    {ControlKind::Edit, 1023, "", 155, 250, 36, 12},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Intensity"), 9, 265, 30, 8},
    {ControlKind::Trackbar, 1024, "", 68, 265, 81, 12},
    {ControlKind::Edit, 1025, "", 155, 265, 36, 12},
    {ControlKind::CheckBox, 1033, QT_TRANSLATE_NOOP("Panel", "Use Reflection"), 5, 290, 62, 10},
    {ControlKind::GroupBox, 0, QT_TRANSLATE_NOOP("Panel", "Reflection"), 5, 302, 190, 46},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Length"), 9, 316, 23, 8},
    {ControlKind::Trackbar, 1034, "", 68, 315, 81, 12},
    {ControlKind::Edit, 1035, "", 155, 315, 36, 12},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "Intensity"), 9, 331, 30, 8},
    {ControlKind::Trackbar, 1036, "", 68, 330, 81, 12},
    {ControlKind::Edit, 1037, "", 155, 330, 36, 12},
    {ControlKind::Button, 1028, QT_TRANSLATE_NOOP("Panel", "Apply"), 59, 52, 24, 14},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "%"), 183, 136, 9, 8},
    {ControlKind::Label, 0, QT_TRANSLATE_NOOP("Panel", "%"), 183, 152, 9, 8},
    {ControlKind::Icon, 1030, "", 32, 2, 20, 20},
};

} // namespace pakuma
