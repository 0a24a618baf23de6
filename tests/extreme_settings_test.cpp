/*
 * Stress-tests the renderer and the pakuma-render command with settings at and beyond the ends of
 * int. ExtremeSettings applies each case's change to default BoxParams, renders black faces twice
 * in stair-step and in smooth mode, requires two identical 300 × 400 canvases, runs the case's
 * optional pixel check in stair-step mode only, and then tries a save whose result is ignored.
 * ExtremeCli writes a preset file and runs the executable with options or a named preset; it
 * either expects exit code 1 with the refusal text and no output, or compares the written file
 * with the fixture's own render at the layout's box size. Further suites cover a process short of
 * address space, 3D views set directly on the renderer, and 3D views read from hand-edited
 * presets.
 */
#include "platform/codecs/image_loader.h"
#include "presets/preset_store.h"
#include "render/box_scale.h"
#include "render/crt_random.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <sys/resource.h>

namespace pakuma {
namespace {

// name becomes the test's suffix, change edits default BoxParams in place, and check inspects the
// fixture after the render.
struct ExtremeCase {
    const char* name;
    std::function<void(BoxParams&)> change;
    std::function<void(const test::RenderFixture&)> check; // may be empty
};

// A preset file may hold any 32-bit numbers; every render must stay defined
// and prompt, and repeat itself exactly for the same noise.
class ExtremeSettings : public testing::TestWithParam<ExtremeCase> {
protected:
    void RenderTwiceAndSave(bool smooth) const;
};

// Builds a fresh fixture for each call, so the stair-step and smooth runs share no state.
void ExtremeSettings::RenderTwiceAndSave(bool smooth) const
{
    test::RenderFixture f;
    BoxParams p;
    GetParam().change(p);
    // The pair holds the canvases of two renders of the same settings; equality shows nothing
    // carries over from the first render into the second.
    const auto [first, second] = f.RenderBlackFacesTwice(p, smooth);
    EXPECT_EQ(second, first);
    // The canvas keeps 300 × 400 whatever the settings; only the picture's reported size and
    // layout follow them.
    EXPECT_EQ(first.size(), QSize(300, 400));
    // The checks pin the stair-step mode's pixels.
    if (GetParam().check && !smooth)
        GetParam().check(f);
    // The returned bool is ignored, since a huge picture may be refused; only a crash would fail
    // the test here.
    f.renderer.Save(f.dir.filePath(QStringLiteral("box.png"))); // may fail, must not crash
}

TEST_P(ExtremeSettings, RenderPromptlyAndRepeatably) { RenderTwiceAndSave(false); }

// Smooth mode works out the faces' edges and the reflection from the same
// unbounded shapes, and must keep to the canvas just the same.
TEST_P(ExtremeSettings, RenderPromptlyAndRepeatablyWhenSmooth) { RenderTwiceAndSave(true); }

// Pins the reflection under the front's column when the reflection length is INT_MAX.
void ReflectionStaysAtItsFirstGrey(const test::RenderFixture& f)
{
    // The box height plus an INT_MAX reflection exceeds int, yet the reported height is exactly
    // INT_MAX rather than a wrapped value.
    EXPECT_EQ(f.renderer.GetSize().height(), INT_MAX);
    const int x = static_cast<int>(f.renderer.Layout().xF);
    // Rows 200 and 300 lie in the reflection and both keep the same grey, so the fade over an
    // INT_MAX length does not move within the canvas.
    EXPECT_EQ(f.CanvasImage().pixel(x, 200), qRgb(165, 165, 165));
    EXPECT_EQ(f.CanvasImage().pixel(x, 300), qRgb(165, 165, 165));
    // Row 399 mirrors row -1, above the canvas, which reads as white.
    EXPECT_EQ(f.CanvasImage().pixel(x, 399), qRgb(255, 255, 255));
}

// Every face column but the front one is millions of rows tall and starts
// (or ends) millions of rows off the canvas, so only that column lands:
// the rows that reach the canvas are not among the ones the scratch
// surface, as tall as the canvas, keeps of the stretch.
void OnlyTheFrontColumnLands(const test::RenderFixture& f)
{
    // Reads the layout once so the front's column xF and its top row cY index the canvas directly.
    const BoxLayout l = f.renderer.Layout();
    const QImage canvas = f.CanvasImage();
    // Column xF + 1 must exist on the canvas, or the white scan below would read outside it.
    ASSERT_LT(l.xF + 1, canvas.width());
    // The front column is black at its top row and 150 rows lower.
    EXPECT_EQ(canvas.pixel(static_cast<int>(l.xF), static_cast<int>(l.cY)), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(static_cast<int>(l.xF), static_cast<int>(l.cY + 150)), qRgb(0, 0, 0));
    // ASSERT stops at the first non-white row and reports its y, instead of one failure for each
    // of the 400 rows.
    for (int y = 0; y < canvas.height(); ++y)
        ASSERT_EQ(canvas.pixel(static_cast<int>(l.xF + 1), y), qRgb(255, 255, 255)) << y;
}

// Both side faces 2000 wide, so the extreme percentages act on long face columns.
void WideFaces(BoxParams& p) { p.leftWidth = p.rightWidth = 2000; }

// The lambda at the end turns each case's name into the test name, so a failing case shows which
// settings broke.
INSTANTIATE_TEST_SUITE_P(
    Values, ExtremeSettings,
    testing::Values(
        ExtremeCase{"right_percent_max_wide_front",
                    [](BoxParams& p) {
                        // An INT_MAX right percentage with a 2000-wide right face; the check
                        // expects only the front column on the canvas.
                        p.rightPercent = INT_MAX;
                        p.rightWidth = 2000;
                    },
                    OnlyTheFrontColumnLands},
        ExtremeCase{"right_percent_min_wide_front",
                    [](BoxParams& p) {
                        // The same with INT_MIN, so the face's columns run the other way off the
                        // canvas.
                        p.rightPercent = INT_MIN;
                        p.rightWidth = 2000;
                    },
                    OnlyTheFrontColumnLands},
        ExtremeCase{"percentages_max_wide_faces",
                    [](BoxParams& p) {
                        // Both percentages at INT_MAX with wide faces; with no check, only
                        // promptness, repeatability and the save are tested.
                        p.leftPercent = p.rightPercent = INT_MAX;
                        WideFaces(p);
                    },
                    {}},
        ExtremeCase{"percentages_min_wide_faces",
                    [](BoxParams& p) {
                        // Both percentages at INT_MIN, mirroring the case above.
                        p.leftPercent = p.rightPercent = INT_MIN;
                        WideFaces(p);
                    },
                    {}},
        ExtremeCase{"reflection_length_max_wide_faces",
                    [](BoxParams& p) {
                        // A reflection INT_MAX long under wide faces.
                        p.reflectionLength = INT_MAX;
                        WideFaces(p);
                    },
                    {}},
        ExtremeCase{"percentages_and_reflection_max_wide_faces",
                    [](BoxParams& p) {
                        // Opposite extreme percentages together with an INT_MAX reflection, so the
                        // face shapes and the reflection are both unbounded at once.
                        p.leftPercent = INT_MIN;
                        p.rightPercent = INT_MAX;
                        p.reflectionLength = INT_MAX;
                        WideFaces(p);
                    },
                    {}},
        ExtremeCase{"reflection_length_max", [](BoxParams& p) { p.reflectionLength = INT_MAX; },
                    ReflectionStaysAtItsFirstGrey},
        ExtremeCase{"total_height_million", [](BoxParams& p) { p.totalHeight = 1000000; },
                    [](const test::RenderFixture& f) {
                        // 1000090 rows, 90 more than the total height, stays within int and is
                        // reported exactly, unlike the INT_MAX reflection case.
                        EXPECT_EQ(f.renderer.GetSize(), QSize(164, 1000090));
                        // The canvas's last row, 399, is still black in the front's column: the
                        // million-row front runs past the canvas's bottom.
                        EXPECT_EQ(f.CanvasImage().pixel(static_cast<int>(f.renderer.Layout().xF), 399), qRgb(0, 0, 0));
                    }},
        ExtremeCase{"shadow_length_max", [](BoxParams& p) { p.shadowLength = INT_MAX; },
                    [](const test::RenderFixture& f) { EXPECT_GT(f.renderer.GetSize().width(), 2'000'000'000); }},
        ExtremeCase{"negative_width", [](BoxParams& p) { p.leftWidth = -5; },
                    [](const test::RenderFixture& f) { EXPECT_EQ(f.renderer.GetSize(), QSize(139, 290)); }},
        ExtremeCase{"all_minimum",
                    [](BoxParams& p) {
                        // Every length, percentage, angle and intensity at INT_MIN at once, so no
                        // field is left in a range that hides the others.
                        p.totalHeight = p.leftPercent = p.rightPercent = p.leftWidth = p.rightWidth = INT_MIN;
                        p.shadowLength = p.shadowAngle = p.shadowIntensity = INT_MIN;
                        p.reflectionLength = p.reflectionIntensity = INT_MIN;
                    },
                    {}},
        ExtremeCase{"all_maximum",
                    [](BoxParams& p) {
                        // Every setting at INT_MAX, the upper counterpart of the case above.
                        p.totalHeight = p.leftPercent = p.rightPercent = p.leftWidth = p.rightWidth = INT_MAX;
                        p.shadowLength = p.shadowAngle = p.shadowIntensity = INT_MAX;
                        p.reflectionLength = p.reflectionIntensity = INT_MAX;
                    },
                    {}},
        ExtremeCase{"negative_percentages", [](BoxParams& p) { p.leftPercent = p.rightPercent = -400; }, {}},
        ExtremeCase{"huge_percentages", [](BoxParams& p) { p.leftPercent = p.rightPercent = 1000000; }, {}},
        ExtremeCase{"steep_angle", [](BoxParams& p) { p.shadowAngle = 178; p.shadowLength = INT_MAX; }, {}},
        ExtremeCase{"right_angle", [](BoxParams& p) { p.shadowAngle = 180; p.shadowLength = INT_MAX; }, {}},
        ExtremeCase{"angle_max", [](BoxParams& p) { p.shadowAngle = INT_MAX; p.shadowLength = 300; }, {}},
        ExtremeCase{"tall_steep_shadow",
                    [](BoxParams& p) {
                        // An INT_MAX box with a negative left percentage and a steep, INT_MAX-long
                        // shadow.
                        p.totalHeight = INT_MAX;
                        p.leftPercent = -100;
                        p.shadowAngle = 178;
                        p.shadowLength = INT_MAX;
                    },
                    {}},
        ExtremeCase{"intensities_out_of_range",
                    [](BoxParams& p) {
                        // Intensities far outside any percentage range, one below and one above.
                        p.shadowIntensity = INT_MIN;
                        p.reflectionIntensity = INT_MAX;
                    },
                    {}},
        // The front's bottom edge falls tens of thousands of rows within a
        // column, so the canvas ends far above the reflection's mirror line.
        ExtremeCase{"steep_front_taller_than_the_canvas",
                    [](BoxParams& p) {
                        // Tiny faces with a -300 and a 100000 percentage make the front's bottom
                        // edge very steep.
                        p.totalHeight = 600;
                        p.leftPercent = -300;
                        p.rightPercent = 100000;
                        p.leftWidth = 3;
                        p.rightWidth = 5;
                        p.reflectionLength = 7;
                    },
                    {}},
        ExtremeCase{"negative_lengths",
                    [](BoxParams& p) {
                        // Negative shadow, reflection and total height at once.
                        p.shadowLength = -300;
                        p.reflectionLength = -90;
                        p.totalHeight = -200;
                    },
                    {}}),
    [](const testing::TestParamInfo<ExtremeCase>& param) { return std::string(param.param.name); });

// The same values reach the renderer from the command line and from a
// preset file; the picture is written as the core renders it, or refused
// with a reason when it is too large to save.
constexpr char kExtremePresets[] = "[Tall front]\r\n"
                                   "data=200,90,2147483647,20,120,25,15,90,90,90,1,1\r\n"
                                   "[Wide faces]\r\n"
                                   "data=200,-2147483648,2147483647,2000,2000,25,15,90,90,90,1,1\r\n"
                                   "[Long reflection]\r\n"
                                   "data=200,2147483647,-2147483648,2000,2000,25,15,90,2147483647,90,1,1\r\n";

// args are appended after the faces, output and preset-file options; params are what the fixture
// renders for comparison; a null refusal means the run must succeed.
struct CliExtremeCase {
    const char* name;
    QStringList args;
    BoxParams params;
    const char* refusal; // part of the message when nothing can be written
};

class ExtremeCli : public testing::TestWithParam<CliExtremeCase> {};

// Each case runs the real executable, so option parsing and preset reading are tested together
// with the render.
TEST_P(ExtremeCli, RendersAsTheCoreDoes)
{
    const CliExtremeCase& c = GetParam();
    test::RenderFixture f;
    // Faces of 13 × 70 and 90 × 60 pixels; the same files feed both the process and the fixture.
    f.SetFaces(test::PatternImage(13, 70), test::PatternImage(90, 60));
    const QString presets = f.dir.filePath(QStringLiteral("preset.ini"));
    QFile file(presets);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The presets are written with CRLF line ends, as kExtremePresets holds them.
    file.write(kExtremePresets);
    file.close();
    const QString out = f.dir.filePath(QStringLiteral("box.png"));
    QStringList args{QStringLiteral("--left"), f.leftPath, QStringLiteral("--right"), f.rightPath,
                     QStringLiteral("-o"), out, QStringLiteral("--presets"), presets};
    QProcess process;
    // The case's options follow the common ones.
    process.start(QStringLiteral(PAKUMA_RENDER_EXE), args + c.args);
    // A run still going after 60 seconds fails the test, which is how a render that is not prompt
    // shows up here.
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string err = process.readAllStandardError().toStdString();
    // On a refusal the process must exit with 1, name the reason on standard error and leave no
    // output file.
    if (c.refusal) {
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_NE(err.find(c.refusal), std::string::npos) << err;
        EXPECT_FALSE(QFile::exists(out));
        return;
    }
    ASSERT_EQ(process.exitCode(), 0) << err;
    // A 1 × 1 canvas is enough to read the layout; the second Configure then uses boxW × boxH as
    // the canvas, the picture size the command writes.
    f.Configure(c.params, 1, 1);
    const BoxLayout l = f.renderer.Layout();
    f.Configure(c.params, static_cast<int>(l.boxW), static_cast<int>(l.boxH));
    f.RenderFromStart();
    // The reloaded output must match the fixture's canvas pixel for pixel.
    EXPECT_EQ(LoadImage(out).ToQImage().convertToFormat(QImage::Format_RGB32), f.CanvasImage());
}

// Default BoxParams changed by one lambda, for building the expected settings inline.
BoxParams With(std::function<void(BoxParams&)> change)
{
    BoxParams p;
    change(p);
    return p;
}

// The settings the "Tall front" preset is expected to reproduce.
const BoxParams kTallFront = With([](BoxParams& p) { p.rightPercent = INT_MAX; });
// Expected for both the wide-faces options and the "Wide faces" preset.
const BoxParams kWideFaces = With([](BoxParams& p) {
    p.leftPercent = INT_MIN;
    p.rightPercent = INT_MAX;
    WideFaces(p);
});

INSTANTIATE_TEST_SUITE_P(
    Sources, ExtremeCli,
    testing::Values(
        CliExtremeCase{"options_tall_wide_front",
                       {QStringLiteral("--right-percent"), QStringLiteral("2147483647"), QStringLiteral("--right-width"),
                        QStringLiteral("2000")},
                       With([](BoxParams& p) {
                           // The same settings as the stair-step case
                           // right_percent_max_wide_front, reached through command-line options.
                           p.rightPercent = INT_MAX;
                           p.rightWidth = 2000;
                       }),
                       nullptr},
        CliExtremeCase{"options_wide_faces",
                       {QStringLiteral("--left-percent"), QStringLiteral("-2147483648"), QStringLiteral("--right-percent"),
                        QStringLiteral("2147483647"), QStringLiteral("--left-width"), QStringLiteral("2000"),
                        QStringLiteral("--right-width"), QStringLiteral("2000")},
                       kWideFaces, nullptr},
        CliExtremeCase{"options_long_reflection",
                       {QStringLiteral("--reflection-length"), QStringLiteral("2147483647"), QStringLiteral("--left-width"),
                        QStringLiteral("2000"), QStringLiteral("--right-width"), QStringLiteral("2000"),
                        QStringLiteral("--canvas"), QStringLiteral("1000x600")},
                       {}, "too large to save"},
        CliExtremeCase{"preset_tall_front", {QStringLiteral("--preset"), QStringLiteral("Tall front")}, kTallFront,
                       nullptr},
        CliExtremeCase{"preset_wide_faces", {QStringLiteral("--preset"), QStringLiteral("Wide faces")}, kWideFaces,
                       nullptr},
        CliExtremeCase{"preset_long_reflection",
                       {QStringLiteral("--preset"), QStringLiteral("Long reflection"), QStringLiteral("--canvas"),
                        QStringLiteral("1000x600")},
                       {}, "too large to save"}),
    [](const testing::TestParamInfo<CliExtremeCase>& param) { return std::string(param.param.name); });

// A canvas the process's memory cannot hold: the run fails with the reason
// and writes nothing, rather than a white picture reported as written.
TEST(CliShortOfMemory, ACanvasThatCannotBeAllocatedFails)
{
#ifdef __SANITIZE_ADDRESS__
    // The skip must come first: under the sanitizer the address-space limit would fail for reasons
    // other than the canvas.
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit allows";
#endif
    test::RenderFixture f;
    f.SetFaces(test::PatternImage(30, 90), test::PhotoLikeImage(120, 180));
    const QString out = f.dir.filePath(QStringLiteral("box.png"));
    QProcess process;
    // The modifier runs in the child before the executable starts, so only pakuma-render is held
    // to 800,000,000 bytes of address space.
    process.setChildProcessModifier([] {
        const rlimit limit{800'000'000, 800'000'000};
        setrlimit(RLIMIT_AS, &limit);
    });
    // 16000 × 16000 is 256,000,000 pixels; at four bytes a pixel that alone passes the limit.
    process.start(QStringLiteral(PAKUMA_RENDER_EXE),
                  {QStringLiteral("--left"), f.leftPath, QStringLiteral("--right"), f.rightPath, QStringLiteral("-o"), out,
                   QStringLiteral("--canvas"), QStringLiteral("16000x16000")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // A normal exit with code 1 shows the failed allocation is reported, not a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    // The message uses the multiplication sign U+00D7 between the two dimensions.
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError())
                    .contains(QStringLiteral("not enough memory for a 16000 \u00D7 16000 picture")));
    // No file at all, not even a blank one.
    EXPECT_FALSE(QFile::exists(out));
}

// view is set on the renderer before rendering, change edits the default BoxParams when set, and
// refusal is the word the first message must start with.
struct View3DExtreme {
    const char* name;
    View3DSettings view;
    std::function<void(BoxParams&)> change; // may be empty
    const char* refusal;                    // the setting a refusal names; null: drawn
};

// Shading is fixed at 100; a box left as nullopt keeps the renderer's own proportions.
View3DSettings View(double turn, double tilt, double distance, std::optional<BoxProportions> box = std::nullopt)
{
    View3DSettings v;
    v.turn = turn;
    v.tilt = tilt;
    v.distance = distance;
    v.box = box;
    v.shading = 100;
    return v;
}

// Any camera, box and classic setting a preset or manifest may hold
// renders promptly and alike twice, or is refused naming the setting.
class ExtremeView3D : public testing::TestWithParam<View3DExtreme> {};

// Both modes run with a fresh fixture, and each must repeat itself exactly and agree on whether
// the view is refused.
TEST_P(ExtremeView3D, RendersPromptlyOrIsRefused)
{
    for (const bool smooth : {false, true}) {
        test::RenderFixture f;
        BoxParams p;
        // Cases without a change keep the default settings.
        if (GetParam().change)
            GetParam().change(p);
        // The view is set before the two renders, so both use it.
        f.renderer.SetView3D(GetParam().view);
        const auto [first, second] = f.RenderBlackFacesTwice(p, smooth);
        EXPECT_EQ(second, first);
        // A refused view must still render repeatably; the first message names the refused
        // setting.
        if (GetParam().refusal) {
            ASSERT_FALSE(f.sink.messages.isEmpty());
            EXPECT_TRUE(f.sink.messages[0].startsWith(QLatin1String(GetParam().refusal))) << f.sink.messages[0].toStdString();
        } else {
            EXPECT_TRUE(f.sink.messages.isEmpty()) << f.sink.messages.join(u'\n').toStdString();
        }
        // Saving is left out: these pictures are honestly huge (a box 100
        // deep seen from 1.5 box heights is over 100000 pixels wide), and
        // writing them is the export's work, bounded by its own limit.
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExtremeView3D,
    testing::Values(View3DExtreme{"steepest_nearest", View(90, 60, 1.5), nullptr, nullptr},
                    View3DExtreme{"from_below_nearest", View(0, -30, 1.5), nullptr, nullptr},
                    View3DExtreme{"farthest", View(45, 30, 1000), nullptr, nullptr},
                    View3DExtreme{"box_1000_1_1", View(30, 15, 4, BoxProportions{1000, 1, 1}), nullptr, "box"},
                    View3DExtreme{"box_1_1000_1", View(30, 15, 4, BoxProportions{1, 1000, 1}), nullptr, "box"},
                    View3DExtreme{"box_100_1_1_face_on", View(0, 0, 1.5, BoxProportions{100, 1, 1}), nullptr, nullptr},
                    View3DExtreme{"box_1_1_100_spine_on", View(90, 60, 1.5, BoxProportions{1, 1, 100}), nullptr, nullptr},
                    View3DExtreme{"box_100_1_1_inside", View(45, 0, 1.5, BoxProportions{100, 1, 1}), nullptr, "distance"},
                    View3DExtreme{"box_1_100_1", View(45, 60, 1.5, BoxProportions{1, 100, 1}), nullptr, nullptr},
                    View3DExtreme{"turn_out_of_range", View(1e300, 0, 4), nullptr, "turn"},
                    View3DExtreme{"tallest_edge", View(45, 30, 4),
                                  [](BoxParams& p) { p.totalHeight = INT_MAX; }, nullptr},
                    View3DExtreme{"no_height", View(45, 30, 4), [](BoxParams& p) { p.totalHeight = 0; }, nullptr},
                    View3DExtreme{"negative_height", View(45, 30, 4), [](BoxParams& p) { p.totalHeight = INT_MIN; }, nullptr},
                    View3DExtreme{"longest_effects", View(90, 60, 1.5),
                                  [](BoxParams& p) {
                                      // Every effect at its extreme along with the steepest,
                                      // nearest view.
                                      p.shadowLength = p.reflectionLength = INT_MAX;
                                      p.shadowAngle = INT_MIN;
                                      p.shadowIntensity = p.reflectionIntensity = INT_MAX;
                                  },
                                  nullptr},
                    View3DExtreme{"negative_effects", View(20, 10, 4),
                                  [](BoxParams& p) {
                                      // Effects at INT_MIN, below any sensible range.
                                      p.shadowLength = p.reflectionLength = INT_MIN;
                                      p.shadowIntensity = p.reflectionIntensity = INT_MIN;
                                  },
                                  nullptr}),
    [](const testing::TestParamInfo<View3DExtreme>& param) { return std::string(param.param.name); });

// keys follow a fixed data line and view=3d, so each case varies only the view's settings.
struct PresetViewExtreme {
    const char* name;
    std::string keys;    // the preset's lines after its "data"
    const char* refusal; // how the reading or the render's message starts; null: drawn
};

// A hand-edited preset may hold any view: it is read and drawn promptly,
// sized and fitted, or refused naming the setting.
class ExtremePresetView : public testing::TestWithParam<PresetViewExtreme> {};

// A problem found while reading the preset ends the case early; otherwise the view is rendered in
// both modes and, when drawn, sized and fitted.
TEST_P(ExtremePresetView, IsDrawnOrRefusedNamingTheSetting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    // Section P holds one data line, view=3d and the case's keys, all with CRLF line ends.
    test::WriteBytes(path, "[P]\r\ndata=200,90,85,20,120,25,15,90,90,90,1,1\r\nview=3d\r\n" + GetParam().keys);
    const PresetView read = CPresetStore(path).ReadView("P");
    // An empty refusal stands for a view that must be drawn.
    const QString refusal = QString::fromLatin1(GetParam().refusal ? GetParam().refusal : "");
    // A problem found on reading must have been expected and must start with the expected word.
    if (!read.problem.isEmpty()) {
        EXPECT_FALSE(refusal.isEmpty()) << read.problem.toStdString();
        EXPECT_TRUE(read.problem.startsWith(refusal)) << read.problem.toStdString();
        return;
    }
    // With no problem, the read must produce a 3D view.
    ASSERT_TRUE(read.view3d);
    for (const bool smooth : {false, true}) {
        test::RenderFixture f;
        f.renderer.SetView3D(read.view3d);
        const auto [first, second] = f.RenderBlackFacesTwice(kDefaultParams, smooth);
        EXPECT_EQ(second, first);
        // A view that reads but cannot be drawn must still be refused by the render, naming the
        // setting.
        if (refusal.isEmpty()) {
            EXPECT_TRUE(f.sink.messages.isEmpty()) << f.sink.messages.join(u'\n').toStdString();
        } else {
            ASSERT_FALSE(f.sink.messages.isEmpty());
            EXPECT_TRUE(f.sink.messages[0].startsWith(refusal)) << f.sink.messages[0].toStdString();
        }
    }
    if (!refusal.isEmpty())
        return;
    // The black faces are square; --fit finds a size that holds the picture.
    const BoxProportions square{1, 1, 1};
    // The picture size for any lengths under the read view, with square proportions to match the
    // black faces.
    const auto sizeOf = [&](const BoxParams& p) { return View3DPictureSize(p, *read.view3d, square); };
    EXPECT_FALSE(sizeOf(kDefaultParams).isEmpty());
    // FitFactor must find a factor for a 300 × 300 target, and the lengths scaled by it must fit
    // within that target.
    const std::optional<double> factor = FitFactor(kDefaultParams, QSize(300, 300), sizeOf);
    ASSERT_TRUE(factor);
    EXPECT_TRUE(FitsWithin(ScaleLengths(kDefaultParams, *factor), QSize(300, 300), sizeOf));
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExtremePresetView,
    testing::Values(
        PresetViewExtreme{"steepest_nearest", "turn=90\r\ntilt=60\r\ndistance=1.5\r\nshading=100\r\n", nullptr},
        PresetViewExtreme{"from_below_nearest", "turn=0\r\ntilt=-30\r\ndistance=1.5\r\n", nullptr},
        PresetViewExtreme{"farthest", "distance=1000\r\n", nullptr},
        PresetViewExtreme{"box_100_1_1_face_on", "turn=0\r\ntilt=0\r\ndistance=1.5\r\nbox=100:1:1\r\n", nullptr},
        PresetViewExtreme{"box_100_1_1_inside", "turn=45\r\ntilt=0\r\ndistance=1.5\r\nbox=100:1:1\r\n", "distance"},
        PresetViewExtreme{"box_1000_1_1", "box=1000:1:1\r\n", "box"},
        PresetViewExtreme{"box_1_1000_1", "box=1:1000:1\r\n", "box"},
        PresetViewExtreme{"box_tiny", "box=1e-300:1e-300:1e-300\r\n", nullptr},
        PresetViewExtreme{"box_huge", "box=1e308:1e308:1e308\r\n", nullptr},
        PresetViewExtreme{"box_overflowing", "box=1e999:1:1\r\n", "box"},
        PresetViewExtreme{"turn_nan", "turn=nan\r\n", "turn"},
        PresetViewExtreme{"tilt_infinite", "tilt=-inf\r\n", "tilt"},
        PresetViewExtreme{"distance_huge", "distance=1e308\r\n", "distance"},
        PresetViewExtreme{"tilt_long_digits", "tilt=" + std::string(5000, '9') + "\r\n", "tilt"},
        PresetViewExtreme{"shading_beyond_int", "shading=4294967296\r\n", "shading"},
        PresetViewExtreme{"top_long_name", "top=" + std::string(5000, 'a') + ".png\r\n", "Can't load the top image!"}),
    [](const testing::TestParamInfo<PresetViewExtreme>& param) { return std::string(param.param.name); });

} // namespace
} // namespace pakuma
