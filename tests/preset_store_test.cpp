/*
 * Tests the store on a single preset.ini in a scratch folder: Init creating the file, the layout
 * the store writes, listing order and the current mark, overwriting and removing presets, and
 * failures that must keep the old content; ParsePresetData and FormatPresetData for the
 * twelve-number data line are tested too. The fixture runs Init on the folder with a trailing
 * slash, so every test starts with an existing empty file; tests then replace it with WriteBytes
 * and compare the whole file with ReadBytes.
 */
#include "presets/preset_data.h"
#include "presets/preset_store.h"
#include "tests/file_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>

namespace pakuma {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class PresetStore : public testing::Test {
protected:
    // Init takes the folder with its trailing slash and uses preset.ini inside it.
    void SetUp() override { store.Init(dir.path() + QLatin1Char('/')); }
    QString Path() const { return dir.filePath(QStringLiteral("preset.ini")); }

    QTemporaryDir dir;
    CPresetStore store;
};

TEST_F(PresetStore, InitCreatesAnEmptyFileAndNeverEmptiesOne)
{
    EXPECT_TRUE(QFileInfo::exists(Path()));
    EXPECT_EQ(ReadBytes(Path()), "");
    WriteBytes(Path(), "[A]\n");
    // A second Init on a file that has content must not empty it.
    store.Init(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(ReadBytes(Path()), "[A]\n");
}

TEST_F(PresetStore, TwoSavedPresetsGiveTheSixLines)
{
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "Box A"));
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "Box B"));
    EXPECT_EQ(ReadBytes(Path()),
              " [Box A]\r\n"
              " current=\r\n"
              " data=200,90,85,20,120,25,15,90,90,90,1,1\r\n"
              " [Box B]\r\n"
              " current=true\r\n"
              " data=200,90,85,20,120,25,15,90,90,90,1,1\r\n");
}

TEST_F(PresetStore, ListsInFileOrderAndTheFirstNonEmptyCurrentWins)
{
    // "#[Old]" is still read as the header of a section named Old, and its "current=yes" is the
    // first non-empty mark, so Old wins over B.
    WriteBytes(Path(), "[A]\ndata=1,2\n#[Old]\ncurrent=yes\ndata=7\n[B]\ncurrent=true\ndata=9\n");
    std::vector<std::string> names;
    BoxParams params;
    // -1 shows whether the listing filled in the current preset's settings.
    params.totalHeight = -1;
    EXPECT_EQ(store.ListPresets(names, params), "Old");
    EXPECT_EQ(names, (std::vector<std::string>{"A", "Old", "B"}));
    EXPECT_EQ(params.totalHeight, 7);

    // Marking B clears Old's mark, so B becomes the first and only current one.
    store.MarkCurrent("B");
    EXPECT_EQ(store.ListPresets(names, params), "B");
    EXPECT_EQ(params.totalHeight, 9);
}

TEST_F(PresetStore, NoCurrentLeavesTheSettingsAlone)
{
    WriteBytes(Path(), "[A]\ncurrent=\ndata=5\n");
    std::vector<std::string> names;
    BoxParams params;
    params.totalHeight = 321;
    EXPECT_EQ(store.ListPresets(names, params), "");
    EXPECT_EQ(params.totalHeight, 321);
    EXPECT_EQ(names, std::vector<std::string>{"A"});
}

TEST_F(PresetStore, MarkCurrentLeavesOneOrNone)
{
    // C has no current key, and B's mark is "x" rather than "true".
    WriteBytes(Path(), "[A]\ncurrent=true\n[B]\ncurrent=x\n[C]\n");
    store.MarkCurrent("C");
    // Every mark is cleared whatever its value, and C gets a new current key.
    EXPECT_EQ(ReadBytes(Path()), " [A]\r\n current=\r\n [B]\r\n current=\r\n [C]\r\n current=true\r\n");
    store.MarkCurrent("");
    EXPECT_EQ(ReadBytes(Path()), " [A]\r\n current=\r\n [B]\r\n current=\r\n [C]\r\n current=\r\n");
}

TEST_F(PresetStore, SavingAnExistingNameKeepsItsPlace)
{
    WriteBytes(Path(), "[A]\ndata=1\n[B]\ndata=2\n");
    BoxParams p;
    p.totalHeight = 333;
    // The existing A is changed where it stands and marked current, while B keeps its data written
    // as it was.
    ASSERT_TRUE(store.WritePreset(p, "A"));
    EXPECT_EQ(ReadBytes(Path()), " [A]\r\n current=true\r\n data=333,90,85,20,120,25,15,90,90,90,1,1\r\n"
                                 " [B]\r\n current=\r\n data=2\r\n");
}

TEST_F(PresetStore, EmptyNameIsStoredAndListed)
{
    ASSERT_TRUE(store.WritePreset(kDefaultParams, ""));
    EXPECT_EQ(ReadBytes(Path()).substr(0, 5), " []\r\n");
    std::vector<std::string> names;
    BoxParams params;
    store.ListPresets(names, params);
    EXPECT_EQ(names, std::vector<std::string>{""});
}

TEST_F(PresetStore, RemoveTakesTheSectionAndItsMark)
{
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "A"));
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "B"));
    // B was current, so once it is removed no preset is current; saving B had already cleared A's
    // mark.
    EXPECT_TRUE(store.RemovePreset("B"));
    std::vector<std::string> names;
    BoxParams params;
    EXPECT_EQ(store.ListPresets(names, params), "");
    EXPECT_EQ(names, std::vector<std::string>{"A"});
}

TEST_F(PresetStore, NamesWithBracketsOrEqualsDoNotReadBack)
{
    // What the file format makes of them: the header reads back cut before
    // the "]", and a name with "=" reads back as a key, so the preset is no
    // longer listed. The name dialog and pakuma-render refuse such names.
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "A]B"));
    std::vector<std::string> names;
    BoxParams params;
    EXPECT_EQ(store.ListPresets(names, params), "A");
    EXPECT_EQ(names, std::vector<std::string>{"A"});
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "k=v"));
    store.ListPresets(names, params);
    EXPECT_EQ(names, std::vector<std::string>{"A"}) << "a name with = reads back as a key";
}

TEST_F(PresetStore, UnwritableFolderStoresNothing)
{
    CPresetStore elsewhere;
    // Init does not create the missing folder, so every write fails and reads give empty results
    // and the default settings.
    elsewhere.Init(dir.filePath(QStringLiteral("missing/")));
    EXPECT_FALSE(elsewhere.WritePreset(kDefaultParams, "A"));
    std::vector<std::string> names;
    BoxParams params;
    EXPECT_EQ(elsewhere.ListPresets(names, params), "");
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(elsewhere.ReadParams("A"), kDefaultParams);
}

TEST_F(PresetStore, WriteFailingHalfwayKeepsEveryPreset)
{
    ASSERT_TRUE(store.WritePreset(kDefaultParams, "First"));
    const std::string before = ReadBytes(Path());
    {
        // Limits how large a file this process may write, for this block only, to 10 bytes more
        // than the current file, which the longer name goes past.
        test::FileSizeLimit limit(static_cast<rlim_t>(before.size()) + 10);
        EXPECT_FALSE(store.WritePreset(kDefaultParams, "A much longer second name"));
    }
    // The failed write must leave the earlier file byte for byte.
    EXPECT_EQ(ReadBytes(Path()), before);
}

struct DataCase {
    const char* name;
    std::string text;
    BoxParams expected;
};

// Returns the default settings with one change made to them.
BoxParams Defaults(void (*change)(BoxParams&))
{
    BoxParams p;
    change(p);
    return p;
}

class PresetData : public testing::TestWithParam<DataCase> {};

TEST_P(PresetData, ReadsLikeAFormattedScan)
{
    EXPECT_EQ(ParsePresetData(GetParam().text, kDefaultParams), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, PresetData,
    testing::Values(
        DataCase{"space_after_comma", "1, 2", Defaults([](BoxParams& p) { p.totalHeight = 1, p.leftPercent = 2; })},
        DataCase{"space_before_comma", "1 ,2", Defaults([](BoxParams& p) { p.totalHeight = 1; })},
        DataCase{"missing", "", kDefaultParams},
        DataCase{"not_a_number", "abc", kDefaultParams},
        DataCase{"all_twelve", "1,2,3,4,5,6,7,8,9,10,0,1",
                 BoxParams{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},
        DataCase{"extra_ignored", "1,2,3,4,5,6,7,8,9,10,1,0,99,100", BoxParams{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0}},
        DataCase{"switch_low_byte", "1,2,3,4,5,6,7,8,9,10,257,256", BoxParams{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 0}},
        DataCase{"signs", "-5,+7", Defaults([](BoxParams& p) { p.totalHeight = -5, p.leftPercent = 7; })},
        DataCase{"beyond_32_bits", "99999999999,-99999999999",
                 Defaults([](BoxParams& p) { p.totalHeight = INT_MAX, p.leftPercent = INT_MIN; })},
        DataCase{"stops_at_junk", "12x,3", Defaults([](BoxParams& p) { p.totalHeight = 12; })},
        DataCase{"leading_white_space", " \t 8", Defaults([](BoxParams& p) { p.totalHeight = 8; })}),
    [](const testing::TestParamInfo<DataCase>& param) { return std::string(param.param.name); });

TEST(PresetDataFormat, SwitchesAsTheirByteValue)
{
    BoxParams p;
    p.useShadow = 0;
    p.useReflection = 200;
    p.totalHeight = INT_MIN;
    // A switch is written as its byte value, 200 here, and INT_MIN survives being written and read
    // back.
    EXPECT_EQ(FormatPresetData(p), "-2147483648,90,85,20,120,25,15,90,90,90,0,200");
    EXPECT_EQ(ParsePresetData(FormatPresetData(p), kDefaultParams), p);
}

} // namespace
} // namespace pakuma
