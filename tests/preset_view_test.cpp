// The 3D view in a preset: its keys beside "data", files written before
// them, and hand-edited values.
#include "presets/preset_data.h"
#include "presets/preset_store.h"
#include "tests/file_fixtures.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class PresetView3D : public testing::Test {
protected:
    void SetUp() override { store.Init(dir.path() + QLatin1Char('/')); }
    QString Path() const { return dir.filePath(QStringLiteral("preset.ini")); }

    QTemporaryDir dir;
    CPresetStore store;
};

// Written by a program that knew only the twelve settings.
const std::string kOldFile = " [Box A]\r\n"
                             " current=\r\n"
                             " data=210,80,75,30,110,40,20,100,80,70,1,0\r\n"
                             "; a note\r\n"
                             " [Box B]\r\n"
                             " current=true\r\n"
                             " data=200,90,85,20,120,25,15,90,90,90,1,1\r\n";

TEST_F(PresetView3D, FileWrittenBeforeLoadsClassicAndIsRewrittenByteForByte)
{
    WriteBytes(Path(), kOldFile);
    PresetView view;
    // The view starts out filled in, so the comparison shows that applying a classic preset resets
    // it.
    view.view3d = View3DSettings{};
    std::optional<BoxParams> params;
    ASSERT_EQ(store.ApplyPreset("Box B", params, &view).status, PresetOutcome::Done);
    EXPECT_EQ(view, PresetView{});
    ASSERT_TRUE(params);
    EXPECT_EQ(*params, kDefaultParams);
    // The old file is already in the store's own layout and Box B is already current, so applying
    // it must leave every byte as it was, the note included.
    EXPECT_EQ(ReadBytes(Path()), kOldFile);
    EXPECT_EQ(store.List().currentView, PresetView{});
    EXPECT_EQ(store.ReadView("Box A"), PresetView{});

    // A classic preset saved now is what the older program saved.
    ASSERT_EQ(store.SaveNewPreset(kDefaultParams, "Box C").status, PresetOutcome::Done);
    // The new classic preset gets no view keys, only the three lines an older program writes.
    EXPECT_EQ(ReadBytes(Path()), " [Box A]\r\n"
                                 " current=\r\n"
                                 " data=210,80,75,30,110,40,20,100,80,70,1,0\r\n"
                                 "; a note\r\n"
                                 " [Box B]\r\n"
                                 " current=\r\n"
                                 " data=200,90,85,20,120,25,15,90,90,90,1,1\r\n"
                                 " [Box C]\r\n"
                                 " current=true\r\n"
                                 " data=200,90,85,20,120,25,15,90,90,90,1,1\r\n");
}

// View settings that all differ from the defaults, used to check that a save and a read give back
// the same view.
View3DSettings Turned()
{
    View3DSettings view;
    view.turn = 32.5;
    view.tilt = -12.25;
    view.distance = 1.5;
    view.shading = 40;
    view.box = BoxProportions{19, 23, 5.5};
    // Every byte a preset line cannot carry as it is.
    view.topImage = QStringLiteral(" /art/[top] 100%\u00E9 =x; ");
    return view;
}

TEST_F(PresetView3D, ViewKeysSurviveSavingAndLeaveDataAsTheClassicSettings)
{
    BoxParams params;
    params.totalHeight = 321;
    params.useShadow = 0;
    // The view is passed to the save as well as the settings.
    ASSERT_EQ(store.SaveNewPreset(params, "Turned", Turned()).status, PresetOutcome::Done);
    EXPECT_EQ(store.ReadParams("Turned"), params);
    const PresetView read = store.ReadView("Turned");
    EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
    ASSERT_TRUE(read.view3d);
    EXPECT_EQ(*read.view3d, Turned());
    EXPECT_EQ(store.List().currentView.view3d, Turned());
    const std::string bytes = ReadBytes(Path());
    // "data" keeps exactly the twelve numbers a classic program reads.
    EXPECT_NE(bytes.find(" data=" + FormatPresetData(params) + "\r\n"), std::string::npos) << bytes;
    // The view keys follow data in a fixed order, and the box is written as W:H:D joined by
    // colons.
    EXPECT_NE(bytes.find(" view=3d\r\n turn=32.5\r\n tilt=-12.25\r\n distance=1.5\r\n shading=40\r\n box=19:23:5.5\r\n"),
              std::string::npos)
        << bytes;

    // Applying it reads the view; the file reads back the same afterwards.
    PresetView applied;
    std::optional<BoxParams> appliedParams;
    ASSERT_EQ(store.ApplyPreset("Turned", appliedParams, &applied).status, PresetOutcome::Done);
    EXPECT_EQ(applied.view3d, Turned());
    // Applying the preset that is already current reads its view and leaves the file's bytes
    // unchanged.
    EXPECT_EQ(ReadBytes(Path()), bytes);

    // Other presets saved beside it leave its keys alone.
    ASSERT_EQ(store.SaveNewPreset(kDefaultParams, "Plain").status, PresetOutcome::Done);
    EXPECT_EQ(store.ReadView("Turned").view3d, Turned());
    EXPECT_EQ(store.ReadView("Plain"), PresetView{});

    // Stored classic over it, it reads classic again.
    ASSERT_TRUE(store.WritePreset(params, "Turned"));
    EXPECT_EQ(store.ReadView("Turned"), PresetView{});
    EXPECT_EQ(store.ReadParams("Turned"), params);
}

struct HandEdited {
    const char* name;
    const char* keys;     // lines after "data"
    const char* problem;  // how the refusal starts; null: read
    // A null std::function means the preset must read as classic.
    std::function<void(View3DSettings&)> expected; // from the defaults; none: classic
};

class HandEditedView : public testing::TestWithParam<HandEdited> {};

TEST_P(HandEditedView, ReadsOrNamesTheKey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    // Each case appends its keys after a data line in one preset named P.
    WriteBytes(path, std::string("[P]\ndata=200\n") + GetParam().keys);
    const PresetView view = CPresetStore(path).ReadView("P");
    if (GetParam().problem) {
        // Only the start of the refusal is compared, so the rest of the message may change.
        EXPECT_TRUE(view.problem.startsWith(QLatin1String(GetParam().problem))) << view.problem.toStdString();
        EXPECT_FALSE(view.view3d);
        return;
    }
    EXPECT_TRUE(view.problem.isEmpty()) << view.problem.toStdString();
    if (!GetParam().expected) {
        EXPECT_FALSE(view.view3d);
        return;
    }
    View3DSettings expected;
    GetParam().expected(expected);
    EXPECT_EQ(view.view3d, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HandEditedView,
    testing::Values(
        HandEdited{"no_marker", "turn=45\n", nullptr, nullptr},
        HandEdited{"classic_marker", "view=classic\nturn=45\n", nullptr, nullptr},
        HandEdited{"marker_alone_takes_defaults", "view=3d\n", nullptr, [](View3DSettings&) {}},
        HandEdited{"marker_any_case_and_spaces", "view= 3D \n", nullptr, [](View3DSettings&) {}},
        HandEdited{"extremes", "view=3d\nturn=90\ntilt=60\ndistance=1.5\nshading=100\n", nullptr,
                   [](View3DSettings& v) {
                       v.turn = 90;
                       v.tilt = 60;
                       v.distance = 1.5;
                       v.shading = 100;
                   }},
        HandEdited{"lowest", "view=3d\nturn=0\ntilt=-30\nshading=0\n", nullptr,
                   [](View3DSettings& v) {
                       v.turn = 0;
                       v.tilt = -30;
                   }},
        HandEdited{"box_100_1_1", "view=3d\nbox=100:1:1\n", nullptr,
                   [](View3DSettings& v) { v.box = BoxProportions{100, 1, 1}; }},
        HandEdited{"turn_text", "view=3d\nturn=abc\n", "turn: \"abc\" is not a number", nullptr},
        HandEdited{"turn_nan", "view=3d\nturn=nan\n", "turn: \"nan\" is not a number", nullptr},
        HandEdited{"turn_huge", "view=3d\nturn=1e999\n", "turn: \"1e999\" is not a number", nullptr},
        HandEdited{"turn_beyond", "view=3d\nturn=90.5\n", "turn must be from 0 to 90", nullptr},
        HandEdited{"tilt_below", "view=3d\ntilt=-31\n", "tilt must be from -30 to 60", nullptr},
        HandEdited{"distance_near", "view=3d\ndistance=1.4\n", "distance must be from 1.5", nullptr},
        HandEdited{"distance_huge", "view=3d\ndistance=1e300\n", "distance must be from 1.5", nullptr},
        HandEdited{"shading_fraction", "view=3d\nshading=50.5\n", "shading must be a whole number", nullptr},
        HandEdited{"shading_huge", "view=3d\nshading=99999999999\n", "shading must be from 0 to 100", nullptr},
        HandEdited{"box_1000_1_1", "view=3d\nbox=1000:1:1\n", "box: the longest side", nullptr},
        HandEdited{"box_1_1000_1", "view=3d\nbox=1:1000:1\n", "box: the longest side", nullptr},
        HandEdited{"box_two_sides", "view=3d\nbox=1:2\n", "box: \"1:2\" is not W:H:D", nullptr},
        HandEdited{"box_nan", "view=3d\nbox=nan:1:1\n", "box: \"nan:1:1\" is not W:H:D", nullptr}),
    [](const testing::TestParamInfo<HandEdited>& param) { return std::string(param.param.name); });

} // namespace
} // namespace pakuma
