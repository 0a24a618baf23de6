// pakuma-render's 3D view and perspective options: their values, their
// refusals, the picture's size and presets that hold a view.
#include "platform/codecs/image_loader.h"
#include "presets/preset_store.h"
#include "render/box_scale.h"
#include "tests/cli_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pakuma {
namespace {

using test::Basic;
using test::CliResult;
using test::CliRun;
using test::Plus;

// The args come after Basic's faces and out.png. A case may add its own -o, as transparent_jpeg
// does, and out.png must still not appear.
struct ViewFailure {
    const char* name;
    QStringList args; // beside the faces and the output out.png
    const char* reason;
};

class CliViewRefused : public testing::TestWithParam<ViewFailure> {};

TEST_P(CliViewRefused, NamesTheOptionAndWritesNothing)
{
    CliRun cli;
    // A text file named like a PNG and a named pipe are made for every case so the --top cases can
    // point at them. The other cases ignore them.
    test::WriteBytes(cli.Path(QStringLiteral("not-an-image.png")), "text");
    ::mkfifo(QFile::encodeName(cli.Path(QStringLiteral("pipe.png"))).constData(), 0644);
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("out.png")), GetParam().args));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(GetParam().reason))) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cli.Path(QStringLiteral("out.png"))));
}

// Camera options other than --turn are refused without it. The bounds include their ends: 90, 60,
// -30 and 1.5 pass in the accepted table, while 90.5, 61, -30.5 and 1.49 fail here. 1000:1:1 and
// 1:1000:1 break the limit on the box's longest side. A 100:1:1 box at distance 1.5 is accepted
// face on but refused at turn 45, where the camera would sit inside or beside it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliViewRefused,
    testing::Values(
        ViewFailure{"turn_above", {"--turn", "90.5"}, "bad value for --turn: \"90.5\" is not a number from 0 to 90"},
        ViewFailure{"turn_below", {"--turn", "-1"}, "bad value for --turn"},
        ViewFailure{"turn_word", {"--turn", "left"}, "bad value for --turn"},
        ViewFailure{"turn_nan", {"--turn", "nan"}, "bad value for --turn"},
        ViewFailure{"turn_huge", {"--turn", "1e999"}, "bad value for --turn"},
        ViewFailure{"tilt_above", {"--turn", "30", "--tilt", "61"}, "bad value for --tilt: \"61\" is not a number from -30 to 60"},
        ViewFailure{"tilt_below", {"--turn", "30", "--tilt", "-30.5"}, "bad value for --tilt"},
        ViewFailure{"distance_near", {"--turn", "30", "--distance", "1.49"}, "bad value for --distance: \"1.49\" is not a number from 1.5"},
        ViewFailure{"distance_empty", {"--turn", "30", "--distance", ""}, "bad value for --distance"},
        ViewFailure{"shading_above", {"--turn", "30", "--shading", "101"}, "bad value for --shading: \"101\" is not a whole number from 0 to 100"},
        ViewFailure{"shading_fraction", {"--turn", "30", "--shading", "50.5"}, "bad value for --shading"},
        ViewFailure{"shading_negative", {"--turn", "30", "--shading", "-1"}, "bad value for --shading"},
        ViewFailure{"box_two_sides", {"--turn", "30", "--box", "19:23"}, "bad value for --box: \"19:23\" is not W:H:D"},
        ViewFailure{"box_zero", {"--turn", "30", "--box", "19:0:5"}, "bad value for --box"},
        ViewFailure{"box_words", {"--turn", "30", "--box", "a:b:c"}, "bad value for --box"},
        ViewFailure{"box_1000_1_1", {"--turn", "30", "--box", "1000:1:1"}, "bad value for --box: \"1000:1:1\" (box: the longest side"},
        ViewFailure{"box_1_1000_1", {"--turn", "30", "--box", "1:1000:1"}, "bad value for --box"},
        ViewFailure{"tilt_without_turn", {"--tilt", "20"}, "--tilt is for the 3D view: give --turn as well"},
        ViewFailure{"distance_without_turn", {"--distance", "5"}, "--distance is for the 3D view"},
        ViewFailure{"shading_without_turn", {"--shading", "5"}, "--shading is for the 3D view"},
        ViewFailure{"box_without_turn", {"--box", "1:1:1"}, "--box is for the 3D view"},
        ViewFailure{"top_without_turn", {"--top", "{left}"}, "--top is for the 3D view"},
        ViewFailure{"top_missing", {"--turn", "30", "--top", "{dir}/none.png"}, "no such image file: "},
        ViewFailure{"top_fifo", {"--turn", "30", "--top", "{dir}/pipe.png"}, "Can't load the top image! ("},
        ViewFailure{"top_not_an_image", {"--turn", "30", "--top", "{dir}/not-an-image.png"},
                    "Can't load the top image! ("},
        ViewFailure{"camera_inside_the_box", {"--turn", "45", "--tilt", "0", "--distance", "1.5", "--box", "100:1:1"},
                    "distance: the camera would be inside or beside this box"},
        ViewFailure{"fit_too_small", {"--turn", "30", "--fit", "1x40"}, "cannot be made small enough for --fit 1x40"},
        ViewFailure{"fit_with_scale", {"--turn", "30", "--fit", "50x50", "--scale", "2"}, "--fit cannot be combined"},
        ViewFailure{"no_height", {"--turn", "30", "--total-height", "0"}, "empty box picture"},
        ViewFailure{"transparent_jpeg", {"--turn", "30", "--transparent", "-o", "{dir}/out.jpg"}, "--transparent needs a PNG"}),
    [](const testing::TestParamInfo<ViewFailure>& param) { return std::string(param.param.name); });

// The settings the end-to-end cases draw with.
struct ViewRender {
    BoxParams params;
    View3DSettings view;
    RenderOptions options;
};

// What the core draws on a canvas of the 3D box picture's size.
QImage CoreRender(const ViewRender& r, const CliRun& cli, QSize& size)
{
    // When no --box is given, PictureProportions derives the box's proportions from the front and
    // spine pictures, so the faces' sizes decide the picture size.
    const QSize front = LoadImage(cli.right).ToQImage().size(), spine = LoadImage(cli.left).ToQImage().size();
    // size is an out parameter so callers can check that it is not empty and compare written sizes
    // with it.
    size = View3DPictureSize(r.params, r.view, r.view.box.value_or(PictureProportions(front, spine)));
    test::RenderFixture f;
    f.Configure(r.params, size.width(), size.height());
    f.renderer.SetRenderOptions(r.options);
    f.renderer.SetImagePaths(cli.left, cli.right);
    f.renderer.SetView3D(r.view);
    f.RenderFromStart();
    // Any message the core sends, warnings included, fails the case, so the core must draw the
    // view without complaint.
    EXPECT_TRUE(f.sink.messages.isEmpty()) << f.sink.messages.join(u'\n').toStdString();
    return f.CanvasImage();
}

QImage Written(const CliRun& cli, const QString& name)
{
    // The loaded file is converted to RGB32 so pictures compare by pixel values, whatever format
    // they were loaded in.
    return LoadImage(cli.Path(name)).ToQImage().convertToFormat(QImage::Format_RGB32);
}

struct AcceptedCase {
    const char* name;
    QStringList args;
    ViewRender expected;
};

// Distance 4 and shading 0 match what the CLI uses when only --turn is given;
// turn_alone_takes_the_defaults expects View(30, 15) from --turn 30 alone.
View3DSettings View(double turn, double tilt, double distance = 4, int shading = 0,
                    std::optional<BoxProportions> box = std::nullopt)
{
    View3DSettings v;
    v.turn = turn;
    v.tilt = tilt;
    v.distance = distance;
    v.shading = shading;
    v.box = box;
    return v;
}

class CliViewAccepted : public testing::TestWithParam<AcceptedCase> {};

// Every accepted value gives the core's picture of it, at the size of the
// 3D box picture.
TEST_P(CliViewAccepted, DrawsWhatTheCoreDraws)
{
    CliRun cli;
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")), GetParam().args));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QSize size;
    const QImage core = CoreRender(GetParam().expected, cli, size);
    // An empty size would mean the core had nothing to draw, and the comparison below would be
    // meaningless.
    ASSERT_FALSE(size.isEmpty());
    EXPECT_EQ(Written(cli, QStringLiteral("box.png")), core);
}

// In classic_settings_read, the classic options still go into BoxParams under the 3D view. The
// expected params carry 120, 60, 40 and 30 where those options go, and 0 in the last place for
// --no-reflection. smooth_far and perspective_beside check that render options reach the core as
// well.
INSTANTIATE_TEST_SUITE_P(
    Values, CliViewAccepted,
    testing::Values(
        AcceptedCase{"turn_alone_takes_the_defaults", {"--turn", "30"}, {kDefaultParams, View(30, 15), {}}},
        AcceptedCase{"front_on", {"--turn", "0", "--tilt", "0"}, {kDefaultParams, View(0, 0), {}}},
        AcceptedCase{"spine_on_from_highest", {"--turn", "90", "--tilt", "60"}, {kDefaultParams, View(90, 60), {}}},
        AcceptedCase{"from_below_nearest", {"--turn", "20.5", "--tilt", "-30", "--distance", "1.5"},
                     {kDefaultParams, View(20.5, -30, 1.5), {}}},
        AcceptedCase{"shaded_box", {"--turn", "40", "--shading", "100", "--box", "19:23:5"},
                     {kDefaultParams, View(40, 15, 4, 100, BoxProportions{19, 23, 5}), {}}},
        AcceptedCase{"smooth_far", {"--turn", "60", "--distance", "1000", "--smooth"},
                     {kDefaultParams, View(60, 15, 1000), {.smooth = true}}},
        AcceptedCase{"perspective_beside", {"--turn", "30", "--perspective"},
                     {kDefaultParams, View(30, 15), {.perspective = true}}},
        AcceptedCase{"box_100_1_1_face_on", {"--turn", "0", "--tilt", "0", "--distance", "1.5", "--box", "100:1:1"},
                     {kDefaultParams, View(0, 0, 1.5, 0, BoxProportions{100, 1, 1}), {}}},
        AcceptedCase{"classic_settings_read", {"--turn", "45", "--total-height", "120", "--shadow-length", "60",
                                               "--shadow-angle", "40", "--reflection-length", "30", "--no-reflection"},
                     {BoxParams{120, 90, 85, 20, 120, 60, 40, 90, 30, 90, 1, 0}, View(45, 15), {}}}),
    [](const testing::TestParamInfo<AcceptedCase>& param) { return std::string(param.param.name); });

// The classic view in perspective: the core's picture at the classic size.
TEST(CliPerspective, DrawsTheClassicOutlineInPerspective)
{
    CliRun cli;
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")), {"--perspective", "--smooth"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    test::RenderFixture f;
    // Without --turn the picture keeps the classic size from BoxPictureSize, yet --perspective
    // still changes how it is drawn.
    const QSize size = BoxPictureSize(kDefaultParams);
    f.Configure(kDefaultParams, size.width(), size.height());
    f.renderer.SetRenderOptions({.smooth = true, .perspective = true});
    f.renderer.SetImagePaths(cli.left, cli.right);
    f.RenderFromStart();
    EXPECT_EQ(Written(cli, QStringLiteral("box.png")), f.CanvasImage());
    f.renderer.SetRenderOptions({.smooth = true});
    f.RenderFromStart();
    // Drawing again without perspective must differ from the written file, so the first equality
    // shows the option took effect.
    EXPECT_NE(Written(cli, QStringLiteral("box.png")), f.CanvasImage());
}

// Columns and rows of a picture that hold anything but white.
QRect Drawn(const QImage& image)
{
    // drawn grows by union into the bounding rectangle of every non-white pixel. An all-white
    // picture leaves it as a null rectangle.
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                drawn |= QRect(x, y, 1, 1);
    return drawn;
}

struct SizeCase {
    const char* name;
    QStringList args;
    QSize fit; // empty: none
};

class CliViewSize : public testing::TestWithParam<SizeCase> {};

// Without the floor's effects, the picture is the box and nothing cut off:
// its outline reaches every side, also seen steeply; --fit gives exactly
// its size with the box as large as fits; the nearest vertical edge follows
// --total-height.
TEST_P(CliViewSize, HoldsTheWholeBoxAtTheAskedSize)
{
    CliRun cli;
    // Zero-length shadow and reflection keep the floor from adding anything, so the box's outline
    // alone sets the picture's extent.
    const QStringList floorless{"--shadow-length", "0", "--reflection-length", "0"};
    const CliResult r = cli.Run(Plus(Plus(Basic(QStringLiteral("box.png")), floorless), GetParam().args));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage written = Written(cli, QStringLiteral("box.png"));
    const QRect drawn = Drawn(written);
    if (GetParam().fit.isEmpty()) {
        // The size is the outline's extent rounded up: within a pixel.
        EXPECT_EQ(drawn.topLeft(), QPoint(0, 0));
        // The right and bottom sides may keep one blank column or row from rounding the size up.
        EXPECT_LE(written.width() - 1 - drawn.right(), 1);
        EXPECT_LE(written.height() - 1 - drawn.bottom(), 1);
        return;
    }
    // With --fit the file is exactly the requested size, whatever the view.
    EXPECT_EQ(written.size(), GetParam().fit);
    // Centred, touching the fit on one side or both, within a pixel.
    EXPECT_TRUE(drawn.width() >= GetParam().fit.width() - 2 || drawn.height() >= GetParam().fit.height() - 2)
        << drawn.width() << "x" << drawn.height();
    // The left and right margins differ by at most two pixels, which means the box is centred
    // across. The next line checks the same from top to bottom.
    EXPECT_LE(std::abs(drawn.left() - (written.width() - 1 - drawn.right())), 2);
    EXPECT_LE(std::abs(drawn.top() - (written.height() - 1 - drawn.bottom())), 2);
}

// steepest and fit_wide use the highest tilt at the nearest distance, where the outline is most
// distorted. from_below checks negative tilt.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliViewSize,
    testing::Values(SizeCase{"turned", {"--turn", "35"}, {}},
                    SizeCase{"steepest", {"--turn", "45", "--tilt", "60", "--distance", "1.5"}, {}},
                    SizeCase{"from_below", {"--turn", "10", "--tilt", "-30"}, {}},
                    SizeCase{"fit_wide", {"--turn", "45", "--tilt", "60", "--distance", "1.5", "--fit", "400x150"},
                             QSize(400, 150)},
                    SizeCase{"fit_tall", {"--turn", "80", "--tilt", "60", "--fit", "120x500"}, QSize(120, 500)},
                    SizeCase{"fit_smooth", {"--turn", "30", "--smooth", "--fit", "300x300"}, QSize(300, 300)}),
    [](const testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

TEST(CliViewSize, TotalHeightIsTheNearestEdgeFaceOn)
{
    CliRun cli;
    // Seen front on from mid height, the nearest edge is the front's left
    // edge, and the box picture is as tall as it.
    for (const int height : {120, 333}) {
        // A distance of 1000 puts the camera far off, so the face-on view is nearly free of
        // perspective and the size follows the height alone.
        const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")),
                                         {"--turn", "0", "--tilt", "0", "--distance", "1000", "--shadow-length", "0",
                                          "--reflection-length", "0", "--total-height", QString::number(height)}));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QImage written = Written(cli, QStringLiteral("box.png"));
        EXPECT_NEAR(written.height(), height, 1);
        // The width is the height times 120/180: 120 gives 80, and 333 gives 222, each within a
        // pixel.
        EXPECT_NEAR(written.width(), height * 120.0 / 180.0, 1);
    }
}

TEST(CliViewSize, ScaleMultipliesTheWholePicture)
{
    CliRun cli;
    ASSERT_EQ(cli.Run(Plus(Basic(QStringLiteral("one.png")), {"--turn", "50", "--tilt", "30"})).exitCode, 0);
    ASSERT_EQ(cli.Run(Plus(Basic(QStringLiteral("two.png")), {"--turn", "50", "--tilt", "30", "--scale", "2"})).exitCode, 0);
    const QImage one = Written(cli, QStringLiteral("one.png")), two = Written(cli, QStringLiteral("two.png"));
    // The tolerance of two allows for each picture's size being rounded on its own.
    EXPECT_NEAR(two.width(), 2 * one.width(), 2);
    EXPECT_NEAR(two.height(), 2 * one.height(), 2);
}

// Every output format writes the 3D picture; the lossless ones exactly.
TEST(CliViewFormats, EveryFormatWritesTheBox)
{
    CliRun cli;
    // A 120 by 30 pattern picture, written into the run's folder, serves as the top face for the
    // core render and for every format.
    const auto top = test::WriteImage(cli.dir, QStringLiteral("top.png"), test::PatternImage(120, 30));
    QSize size;
    // The lambda, called where it is defined, sets topImage on a View so the whole ViewRender can
    // be built in one expression.
    const QImage core = CoreRender({kDefaultParams, [&] { auto v = View(30, 25, 4, 40); v.topImage = top; return v; }(), {}},
                                   cli, size);
    for (const char* name : {"box.png", "box.bmp", "box.jpg", "box.gif"}) {
        const CliResult r = cli.Run(Plus(Basic(QString::fromLatin1(name)),
                                         {"--turn", "30", "--tilt", "25", "--shading", "40", "--top", top, "--quality", "95"}));
        // PNG, BMP and GIF refuse --quality, so those formats are run again without it before
        // their file is checked.
        if (QByteArray(name) != "box.jpg") {
            EXPECT_NE(r.exitCode, 0) << name; // --quality is for JPEG only
            ASSERT_EQ(cli.Run(Plus(Basic(QString::fromLatin1(name)),
                                   {"--turn", "30", "--tilt", "25", "--shading", "40", "--top", top})).exitCode, 0);
        } else {
            ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        }
        const QImage written = Written(cli, QString::fromLatin1(name));
        ASSERT_EQ(written.size(), size) << name;
        // PNG and BMP must equal the core picture exactly. JPEG may differ by under 6 per channel
        // on average, and GIF by under 16.
        if (QByteArray(name) == "box.png" || QByteArray(name) == "box.bmp")
            EXPECT_EQ(written, core) << name;
        else // JPEG's loss, or GIF's 256 colours
            EXPECT_LT(test::MeanChannelDifference(written, core), QByteArray(name) == "box.jpg" ? 6.0 : 16.0) << name;
    }
}

TEST(CliViewFormats, TransparentAndCanvasWork)
{
    CliRun cli;
    ASSERT_EQ(cli.Run(Plus(Basic(QStringLiteral("box.png")), {"--turn", "30", "--transparent"})).exitCode, 0);
    const QImage transparent = LoadImage(cli.Path(QStringLiteral("box.png"))).ToQImage();
    ASSERT_TRUE(transparent.hasAlphaChannel());
    // clear counts the fully transparent pixels, and there must be more of them than the picture
    // is wide.
    int clear = 0;
    for (int y = 0; y < transparent.height(); ++y)
        for (int x = 0; x < transparent.width(); ++x)
            clear += qAlpha(transparent.pixel(x, y)) == 0 ? 1 : 0;
    EXPECT_GT(clear, transparent.width()); // the background beside the box
    QSize size;
    const QImage core = CoreRender({kDefaultParams, View(30, 15), {}}, cli, size);
    // Laid over white, the transparent picture matches the opaque core render within one per
    // channel.
    EXPECT_LE(test::MaxChannelDifference(test::OverWhite(transparent), core), 1);

    // A canvas larger than the box places the same picture on it.
    ASSERT_EQ(cli.Run(Plus(Basic(QStringLiteral("large.png")), {"--turn", "30", "--canvas", "2000x2000"})).exitCode, 0);
    // A 2000 by 2000 canvas still gives a file of the core picture's size, so the canvas does not
    // enlarge the 3D picture. The mean difference below 0.5 allows for small drawing differences.
    const QImage large = Written(cli, QStringLiteral("large.png"));
    ASSERT_EQ(large.size(), core.size());
    EXPECT_LT(test::MeanChannelDifference(large, core), 0.5);
}

class CliViewPresets : public testing::Test {
protected:
    // Each test keeps its presets in p.ini inside its own run folder.
    QStringList PresetArgs() const { return {"--presets", cli.Path(QStringLiteral("p.ini"))}; }
    CliRun cli;
};

// Saved with the view options, a preset draws what the options draw, and
// options beside it change single settings of its view.
TEST_F(CliViewPresets, SavedViewRendersAsTheOptionsDo)
{
    const QString top = test::WriteImage(cli.dir, QStringLiteral("top.png"), test::PatternImage(120, 30));
    const QStringList view{"--turn", "40", "--tilt", "25", "--distance", "3", "--shading", "30", "--box", "2:3:1",
                           "--top", top, "--total-height", "150"};
    // Saving a preset takes no faces or output. Reading it back with CPresetStore checks that the
    // view's top image, turn, shading and box were stored, and that the total height went into the
    // classic params.
    CliResult r = cli.Run(Plus(Plus(PresetArgs(), view), {"--save-preset", "Turned"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const CPresetStore store(cli.Path(QStringLiteral("p.ini")));
    const PresetView saved = store.ReadView("Turned");
    ASSERT_TRUE(saved.view3d);
    EXPECT_EQ(saved.view3d->topImage, top);
    EXPECT_EQ(saved.view3d->turn, 40);
    EXPECT_EQ(saved.view3d->shading, 30);
    EXPECT_EQ(saved.view3d->box, (BoxProportions{2, 3, 1}));
    EXPECT_EQ(store.ReadParams("Turned").totalHeight, 150);

    r = cli.Run(Plus(Plus(Basic(QStringLiteral("preset.png")), PresetArgs()), {"--preset", "Turned"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli.Run(Plus(Basic(QStringLiteral("options.png")), view));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The preset alone must draw exactly what the same options draw.
    EXPECT_EQ(Written(cli, QStringLiteral("preset.png")), Written(cli, QStringLiteral("options.png")));

    // --tilt 5 overrides only the tilt of the preset's view. The result must match the option list
    // with --tilt 5 appended, and the changed tilt also changes the picture's size.
    r = cli.Run(Plus(Plus(Basic(QStringLiteral("tilted.png")), PresetArgs()), {"--preset", "Turned", "--tilt", "5"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli.Run(Plus(Plus(Basic(QStringLiteral("tilted-options.png")), view), {"--tilt", "5"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Written(cli, QStringLiteral("tilted.png")), Written(cli, QStringLiteral("tilted-options.png")));
    EXPECT_NE(Written(cli, QStringLiteral("tilted.png")).size(), Written(cli, QStringLiteral("preset.png")).size());
}

TEST_F(CliViewPresets, ClassicPresetStaysClassicAndBadViewIsRefused)
{
    // Old has no view keys. Bad and Huge set view=3d, one with turn 100 and one with a box past
    // the longest-side limit.
    test::WriteBytes(cli.Path(QStringLiteral("p.ini")), "[Old]\r\ndata=200,90,85,20,120,25,15,90,90,90,1,1\r\n"
                                                        "[Bad]\r\ndata=200\r\nview=3d\r\nturn=100\r\n"
                                                        "[Huge]\r\ndata=200\r\nview=3d\r\nbox=1:1000:1\r\n");
    CliResult r = cli.Run(Plus(Plus(Basic(QStringLiteral("old.png")), PresetArgs()), {"--preset", "Old"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Old renders at the classic size of the default params, so a preset without a view stays
    // classic.
    EXPECT_EQ(Written(cli, QStringLiteral("old.png")).size(), BoxPictureSize(kDefaultParams));
    // A camera option needs the 3D view, from the preset or --turn.
    r = cli.Run(Plus(Plus(Basic(QStringLiteral("old.png")), PresetArgs()), {"--preset", "Old", "--tilt", "5"}));
    EXPECT_TRUE(r.err.contains(QStringLiteral("--tilt is for the 3D view"))) << r.err.toStdString();
    for (const auto& [name, reason] : {std::pair{"Bad", "turn must be from 0 to 90, not 100"},
                                       std::pair{"Huge", "box: the longest side"}}) {
        r = cli.Run(Plus(Plus(Basic(QStringLiteral("bad.png")), PresetArgs()), {"--preset", name}));
        // A preset holding a bad view exits with 2. The message names the preset and the reason,
        // and no file is written.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("the preset \"%1\"").arg(QLatin1String(name)))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(reason))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(cli.Path(QStringLiteral("bad.png"))));
    }
}

TEST(CliViewHelp, ListsTheOptionsWithin80Columns)
{
    CliRun cli;
    const CliResult r = cli.Run({QStringLiteral("--help")});
    ASSERT_EQ(r.exitCode, 0);
    for (const char* option : {"--perspective", "--turn <DEG>", "--tilt <DEG>", "--distance <N>", "--box <W:H:D>",
                               "--top <IMAGE>", "--shading <PERCENT>"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(option))) << option;
    // The options' lines; the description above them names a folder.
    const QString options = r.out.mid(r.out.indexOf(QStringLiteral("Options:")));
    // Only lines from "Options:" on are checked, so every option's text must wrap within 80
    // columns.
    for (const QString& line : options.split(u'\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

} // namespace
} // namespace pakuma
