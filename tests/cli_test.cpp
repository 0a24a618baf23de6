/*
 * Runs the command-line renderer through the CliRun fixture and checks its exit codes, its
 * messages and the pictures it writes. The refusals are parameter tables: each case needs a
 * non-zero exit, a given reason on standard error and no output file. The accepted runs load the
 * written file with LoadImage and compare its size, or its pixels, with a RenderFixture set up the
 * same way in the process. The preset tests write a hand-made INI file into the run's folder in
 * SetUp before each run. The last suite points the output at the left face under other spellings
 * and checks that the face keeps its bytes.
 */
#include "platform/codecs/image_loader.h"
#include "tests/cli_fixtures.h"
#include "tests/fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::Basic;
using test::CliResult;
using test::CliRun;
using test::Plus;

// name becomes the test's suffix through the generator lambda, so it must be a valid identifier.
struct FailureCase {
    const char* name;
    QStringList args;
    const char* reason; // part of the one-line message on stderr
};

class CliFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(CliFailure, GivesAReasonAndWritesNothing)
{
    CliRun cli;
    const CliResult r = cli.Run(GetParam().args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(GetParam().reason))) << r.err.toStdString();
    // All four output names a case can target are checked, including the out.tif of
    // unsupported_extension and the out.jpg and out.gif cases. No refusal may leave any of them
    // behind.
    EXPECT_FALSE(QFileInfo::exists(cli.dir.filePath(QStringLiteral("out.png"))));
    EXPECT_FALSE(QFileInfo::exists(cli.dir.filePath(QStringLiteral("out.tif"))));
    EXPECT_FALSE(QFileInfo::exists(cli.dir.filePath(QStringLiteral("out.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(cli.dir.filePath(QStringLiteral("out.gif"))));
}

// The table holds each refusal the renderer must give. beyond_32_bits passes 2147483648, one above
// the largest 32-bit signed int, so the value must be refused and not wrap around.
// unreadable_image passes a folder as the right face, and that gets the same "no such image file"
// reason as a missing path. In not_an_image the left face is the fixture's right face, so only the
// right load can fail. empty_box_fitted shows that the empty-box check comes before any --fit
// sizing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFailure,
    testing::Values(
        FailureCase{"no_left", {"--right", "{right}", "-o", "{dir}/out.png"}, "missing --left"},
        FailureCase{"not_a_number", Plus(Basic("out.png"), {"--total-height", "tall"}),
                    "bad value for --total-height"},
        FailureCase{"beyond_32_bits", Plus(Basic("out.png"), {"--shadow-angle", "2147483648"}),
                    "bad value for --shadow-angle"},
        FailureCase{"fraction", Plus(Basic("out.png"), {"--left-width", "2.5"}), "bad value for --left-width"},
        FailureCase{"bad_canvas", Plus(Basic("out.png"), {"--canvas", "0x5"}), "bad value for --canvas"},
        FailureCase{"unsupported_extension", Basic("out.tif"), "unsupported extension"},
        FailureCase{"missing_image", {"--left", "{dir}/none.png", "--right", "{right}", "-o", "{dir}/out.png"},
                    "no such image file"},
        FailureCase{"unreadable_image", {"--left", "{left}", "--right", "{dir}", "-o", "{dir}/out.png"},
                    "no such image file"},
        FailureCase{"not_an_image", {"--left", "{right}", "--right", PAKUMA_TEST_DATA "/../CMakeLists.txt", "-o",
                                     "{dir}/out.png"},
                    "Can't load the right image! (" PAKUMA_TEST_DATA "/../CMakeLists.txt: not an image)"},
        FailureCase{"damaged_image", {"--left", PAKUMA_TEST_DATA "/cut-scan.jpg", "--right", "{right}", "-o",
                                      "{dir}/out.png"},
                    "Can't load the left image! (" PAKUMA_TEST_DATA "/cut-scan.jpg: damaged JPEG data)"},
        FailureCase{"unwritable_path", Basic("missing-folder/out.png"), "cannot write"},
        FailureCase{"stray_argument", Plus(Basic("out.png"), {"extra"}), "unexpected argument"},
        FailureCase{"empty_box", Plus(Basic("out.png"), {"--left-width", "-200"}), "empty box picture"},
        FailureCase{"fit_not_a_size", Plus(Basic("out.png"), {"--fit", "512"}), "bad value for --fit"},
        FailureCase{"fit_zero", Plus(Basic("out.png"), {"--fit", "0x512"}), "bad value for --fit"},
        FailureCase{"fit_too_small", Plus(Basic("out.png"), {"--fit", "1x40"}), "cannot be made small enough"},
        FailureCase{"fit_with_canvas", Plus(Basic("out.png"), {"--fit", "50x50", "--canvas", "50x50"}),
                    "--fit cannot be combined with --canvas"},
        FailureCase{"fit_with_scale", Plus(Basic("out.png"), {"--fit", "50x50", "--scale", "2"}),
                    "--fit cannot be combined with --scale"},
        FailureCase{"fit_too_large", Plus(Basic("out.png"), {"--fit", "100000x100000"}), "too large to write"},
        FailureCase{"empty_box_fitted", Plus(Basic("out.png"), {"--left-width", "-200", "--fit", "50x50"}),
                    "empty box picture"},
        FailureCase{"scale_zero", Plus(Basic("out.png"), {"--scale", "0"}), "bad value for --scale"},
        FailureCase{"scale_negative", Plus(Basic("out.png"), {"--scale", "-2"}), "bad value for --scale"},
        FailureCase{"scale_word", Plus(Basic("out.png"), {"--scale", "double"}), "bad value for --scale"},
        FailureCase{"scale_infinite", Plus(Basic("out.png"), {"--scale", "inf"}), "bad value for --scale"},
        FailureCase{"scale_too_large", Plus(Basic("out.png"), {"--scale", "1000"}), "too large to render"},
        FailureCase{"quality_above", Plus(Basic("out.jpg"), {"--quality", "101"}), "bad value for --quality"},
        FailureCase{"quality_below", Plus(Basic("out.jpg"), {"--quality", "-1"}), "bad value for --quality"},
        FailureCase{"quality_for_png", Plus(Basic("out.png"), {"--quality", "90"}), "for JPEG or WebP files only"},
        FailureCase{"compression_word", Plus(Basic("out.png"), {"--png-compression", "max"}),
                    "bad value for --png-compression: \"max\" is not fast, default or best"},
        FailureCase{"compression_number", Plus(Basic("out.png"), {"--png-compression", "9"}),
                    "bad value for --png-compression"},
        FailureCase{"compression_for_jpeg", Plus(Basic("out.jpg"), {"--png-compression", "best"}),
                    "--png-compression is for PNG files only, not"},
        FailureCase{"transparent_jpeg", Plus(Basic("out.jpg"), {"--transparent"}), "--transparent needs a PNG or WebP file"},
        FailureCase{"transparent_gif", Plus(Basic("out.gif"), {"--transparent"}), "--transparent needs a PNG or WebP file"}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

class CliFormats : public testing::TestWithParam<const char*> {};

TEST_P(CliFormats, WritesTheBoxPicture)
{
    CliRun cli;
    const QString name = QString::fromLatin1(GetParam());
    const CliResult r = cli.Run(Basic(name));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const Image saved = LoadImage(cli.dir.filePath(name));
    // Every format must give the same 164 by 290 picture from Basic's options. The size therefore
    // checks the render, not the encoder.
    EXPECT_EQ(saved.Width(), 164);
    EXPECT_EQ(saved.Height(), 290);
}

// TIFF is left out here because the failure table expects out.tif to be refused as an unsupported
// extension.
INSTANTIATE_TEST_SUITE_P(Formats, CliFormats, testing::Values("box.png", "box.jpg", "box.bmp", "box.gif"));

TEST(Cli, MatchesTheCoreRenderExactly)
{
    CliRun cli;
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")),
                                     {QStringLiteral("--total-height"), QStringLiteral("260"),
                                      QStringLiteral("--shadow-intensity"), QStringLiteral("200"),
                                      QStringLiteral("--no-reflection")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    test::RenderFixture f;
    BoxParams p;
    p.totalHeight = 260;
    p.shadowIntensity = 200;
    p.useReflection = 0;
    // Configure takes the canvas width and height. EXPECT_EQ on QImage compares size as well as
    // pixels, so the CLI must write exactly 164 by 350 for these settings.
    f.Configure(p, 164, 350);
    f.renderer.SetImagePaths(cli.left, cli.right);
    f.RenderFromStart(); // a new process starts the noise afresh too
    // The loaded file is converted to RGB32 so that it compares with the canvas by pixel values
    // and size alone.
    EXPECT_EQ(LoadImage(cli.dir.filePath(QStringLiteral("box.png"))).ToQImage().convertToFormat(QImage::Format_RGB32),
              f.CanvasImage());
}

TEST(Cli, SmoothMatchesTheCoreSmoothRender)
{
    CliRun cli;
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")), {QStringLiteral("--smooth")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage saved =
        LoadImage(cli.dir.filePath(QStringLiteral("box.png"))).ToQImage().convertToFormat(QImage::Format_RGB32);
    // Each call builds a fresh fixture, so the smooth and plain renders start from the same state,
    // as the new process does.
    const auto render = [&cli](bool smooth) {
        test::RenderFixture f;
        f.Configure(BoxParams{}, 164, 290);
        f.renderer.SetRenderOptions({.smooth = smooth});
        f.renderer.SetImagePaths(cli.left, cli.right);
        f.RenderFromStart();
        return f.CanvasImage();
    };
    EXPECT_EQ(saved, render(true));
    // The inequality shows that --smooth changes the picture, so the equality above could not hold
    // by chance.
    EXPECT_NE(saved, render(false));
}

TEST(Cli, SmallCanvasWarnsButSaves)
{
    CliRun cli;
    // A 100 by 100 canvas is smaller than the box picture.
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")), {QStringLiteral("--canvas"), QStringLiteral("100x100")}));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Only partial image will be saved!")));
    // The run succeeds with a warning, and the file keeps the box's width of 164, not the canvas's
    // 100.
    EXPECT_EQ(LoadImage(cli.dir.filePath(QStringLiteral("box.png"))).Width(), 164);
}

TEST(Cli, SettingsOutsideThePanelRangesAreTaken)
{
    CliRun cli;
    // A negative left width and a reflection length of 600 are taken as given. The picture changes
    // to 139 by 800 instead of being refused or clamped.
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")),
                                     {QStringLiteral("--left-width"), QStringLiteral("-5"),
                                      QStringLiteral("--reflection-length"), QStringLiteral("600")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const Image saved = LoadImage(cli.dir.filePath(QStringLiteral("box.png")));
    EXPECT_EQ(saved.Width(), 139);
    EXPECT_EQ(saved.Height(), 800);
}

TEST(Cli, HelpDocumentsEveryOption)
{
    CliRun cli;
    // --help exits 0 and prints to standard output, which is where each option name is looked for.
    const CliResult r = cli.Run({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--left", "--right", "--output", "--total-height", "--left-percent", "--right-percent",
                               "--left-width", "--right-width", "--shadow-length", "--shadow-angle",
                               "--shadow-intensity", "--reflection-length", "--reflection-intensity", "--no-shadow",
                               "--no-reflection", "--canvas", "--smooth", "--fit", "--scale", "--quality", "--auto-orient",
                               "--transparent", "--png-compression"})
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(option))) << option;
}

} // namespace
} // namespace pakuma

namespace pakuma {
namespace {

// The file uses CRLF line ends and opens with a semicolon comment line. #[Flat] is a commented-out
// header that the listing still shows as a preset. [Plain] carries current=true, which the listing
// marks with an asterisk.
const char* const kHandWritten = "; hand-written\r\n"
                                 "[Tall box]\r\n"
                                 "data=320,95,80,30,200,40,30,120,100,60,1,1\r\n"
                                 "#[Flat]\r\n"
                                 "data=150,100,100,10,150,60,0,200,50,200,1,0\r\n"
                                 "[Plain]\r\n"
                                 "current=true\r\n"
                                 "data=200,90,85,20,120,25,15,90,90,90,0,0\r\n";

class CliPresets : public testing::Test {
protected:
    // SetUp runs before each test. The QFile closes when SetUp returns, so the file is complete
    // before any run reads it.
    void SetUp() override
    {
        presets = cli.dir.filePath(QStringLiteral("preset.ini"));
        QFile file(presets);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kHandWritten);
    }
    CliRun cli;
    QString presets;
};

TEST_F(CliPresets, ListsThemWithTheCurrentMarked)
{
    const CliResult r = cli.Run({QStringLiteral("--presets"), presets, QStringLiteral("--list-presets")});
    EXPECT_EQ(r.exitCode, 0);
    // default comes first although the file does not hold it, as DefaultIsBuiltIn relies on. The
    // rest follow file order, each with two leading spaces, or "* " for the current one.
    EXPECT_EQ(r.out, QStringLiteral("  default\n  Tall box\n  Flat\n* Plain\n"));
}

TEST_F(CliPresets, RendersWithAPresetAndOverrides)
{
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")),
                                     {QStringLiteral("--presets"), presets, QStringLiteral("--preset"),
                                      QStringLiteral("Tall box"), QStringLiteral("--reflection-length"),
                                      QStringLiteral("10")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    test::RenderFixture f;
    // This is Tall box's data line with its ninth value, the reflection length, replaced by the
    // override 10.
    BoxParams p{320, 95, 80, 30, 200, 40, 30, 120, 10, 60, 1, 1};
    // The first Configure, on a 1 by 1 canvas, only reads the layout's box size. The second call
    // draws at that size, so the canvas matches the picture the CLI writes for this preset.
    f.Configure(p, 1, 1);
    const BoxLayout l = f.renderer.Layout();
    f.Configure(p, static_cast<int>(l.boxW), static_cast<int>(l.boxH));
    f.renderer.SetImagePaths(cli.left, cli.right);
    f.RenderFromStart();
    EXPECT_EQ(LoadImage(cli.dir.filePath(QStringLiteral("box.png"))).ToQImage().convertToFormat(QImage::Format_RGB32),
              f.CanvasImage());
}

TEST_F(CliPresets, CommentedOutHeaderIsAPresetToo)
{
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("flat.png")), {QStringLiteral("--presets"), presets,
                                                                          QStringLiteral("--preset"), QStringLiteral("Flat")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Angle 0: the run is the full 60 pixels; 60 + 150 + 10 wide, 150 + 50 high.
    EXPECT_EQ(LoadImage(cli.dir.filePath(QStringLiteral("flat.png"))).Width(), 220);
    EXPECT_EQ(LoadImage(cli.dir.filePath(QStringLiteral("flat.png"))).Height(), 200);
}

TEST_F(CliPresets, UnknownNameAndMissingFileAreErrors)
{
    CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")),
                               {QStringLiteral("--presets"), presets, QStringLiteral("--preset"), QStringLiteral("plain")}));
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no preset named \"plain\""))) << r.err.toStdString();
    // A missing preset file is refused even for --list-presets, which draws nothing.
    r = cli.Run({QStringLiteral("--presets"), cli.dir.filePath(QStringLiteral("none.ini")), QStringLiteral("--list-presets")});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot read the preset file")));
    // box.png never appeared, so the run refused for an unknown preset wrote nothing.
    EXPECT_FALSE(QFileInfo::exists(cli.dir.filePath(QStringLiteral("box.png"))));
}

TEST_F(CliPresets, DefaultIsBuiltIn)
{
    // No --presets file is given, yet default resolves, and it gives the same 164-wide picture as
    // a run without any preset.
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")), {QStringLiteral("--preset"), QStringLiteral("default")}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(LoadImage(cli.dir.filePath(QStringLiteral("box.png"))).Width(), 164);
}

} // namespace
} // namespace pakuma

namespace pakuma {
namespace {

// An output that names a face under any spelling is refused before anything
// is written, so the artwork survives a slip of the pen.
struct OwnFaceCase {
    const char* name;
    const char* output; // relative to the test's folder
    bool linkFirst;     // output is a symbolic link to the spine
};

class OutputOverFace : public testing::TestWithParam<OwnFaceCase> {};

TEST_P(OutputOverFace, IsRefusedAndTheFaceKeepsItsBytes)
{
    CliRun cli;
    QFile spine(cli.left);
    ASSERT_TRUE(spine.open(QIODevice::ReadOnly));
    // The spine's bytes are read before the run so they can be compared after the refusal.
    const QByteArray before = spine.readAll();
    spine.close();
    const QString output = cli.Path(QString::fromLatin1(GetParam().output));
    if (GetParam().linkFirst) {
        // The link points at the left face, so writing through link.png would overwrite the spine
        // itself.
        ASSERT_TRUE(QFile::link(cli.left, output));
    }

    const CliResult r = cli.Run({"--left", "{left}", "--right", "{right}", "-o", output});

    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is the face image"))) << r.err.toStdString();
    // The file is reopened after the run so the read sees what is on disk now.
    ASSERT_TRUE(spine.open(QIODevice::ReadOnly));
    EXPECT_EQ(spine.readAll(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputOverFace,
                         testing::Values(OwnFaceCase{"same_name", "spine.png", false},
                                         OwnFaceCase{"dot_path", "./spine.png", false},
                                         OwnFaceCase{"symbolic_link", "link.png", true}),
                         [](const testing::TestParamInfo<OwnFaceCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace pakuma
