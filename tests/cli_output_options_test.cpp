// pakuma-render's output options: the picture's size (--fit, --scale), the
// JPEG quality, the PNG compression and the faces' EXIF orientation.
#include "platform/codecs/image_loader.h"
#include "render/box_scale.h"
#include "tests/cli_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QFileInfo>
#include <QImageReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace pakuma {
namespace {

using test::Basic;
using test::CliResult;
using test::CliRun;
using test::Plus;

// What the core draws for the settings on a canvas of the box picture's size.
QImage CoreRender(const BoxParams& params, const QString& left, const QString& right)
{
    test::RenderFixture f;
    const QSize box = BoxPictureSize(params);
    // The canvas is exactly the box picture's size, so the core's output can be compared pixel for
    // pixel with the box region of the written file.
    f.Configure(params, box.width(), box.height());
    f.renderer.SetImagePaths(left, right);
    f.RenderFromStart(); // a new process starts the noise afresh too
    return f.CanvasImage();
}

QImage Written(const CliRun& cli, const QString& name)
{
    // The written file is decoded and brought to RGB32, so every written picture is compared in
    // one format.
    return LoadImage(cli.Path(name)).ToQImage().convertToFormat(QImage::Format_RGB32);
}

struct SizedCase {
    const char* name;
    QStringList args;
    std::function<BoxParams()> params; // the settings the picture is drawn with
    QSize fit;                          // empty: no margin
};

class CliSizedOutput : public testing::TestWithParam<SizedCase> {};

TEST_P(CliSizedOutput, DrawsTheScaledBoxCentredOnWhite)
{
    const SizedCase& c = GetParam();
    CliRun cli;
    const CliResult r = cli.Run(Plus(Basic(QStringLiteral("box.png")), c.args));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage written = Written(cli, QStringLiteral("box.png"));
    const QImage box = CoreRender(c.params(), cli.left, cli.right);
    // With --scale the file is just the scaled box; with --fit it has the requested size, and the
    // box sits inside it.
    const QSize size = c.fit.isEmpty() ? box.size() : c.fit;
    ASSERT_EQ(written.size(), size);
    // The box is centred with integer halves, so an odd leftover puts the extra pixel right or
    // below; for fit_same the box is 164 x 290 and fills the file, so both offsets are 0.
    const int x0 = (size.width() - box.width()) / 2, y0 = (size.height() - box.height()) / 2;
    EXPECT_EQ(written.copy(x0, y0, box.width(), box.height()), box);
    // Nothing but white outside the box picture.
    QImage margin = written;
    margin.fill(Qt::white);
    QImage unboxed = written;
    // Painting the box region white leaves only the margin, so any non-white pixel outside the box
    // breaks the equality with the all-white copy.
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            unboxed.setPixel(x0 + x, y0 + y, qRgb(255, 255, 255));
    EXPECT_EQ(unboxed, margin);
}

BoxParams Fitted(QSize within)
{
    return ScaleLengths(kDefaultParams, FitFactor(kDefaultParams, within).value_or(0.0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliSizedOutput,
    testing::Values(
        SizedCase{"scale_2", {"--scale", "2"}, [] { return ScaleLengths(kDefaultParams, 2.0); }, {}},
        SizedCase{"scale_0_3", {"--scale", "0.3"}, [] { return ScaleLengths(kDefaultParams, 0.3); }, {}},
        SizedCase{"scale_after_settings", {"--scale", "1.5", "--left-width", "60", "--no-shadow"},
                  [] {
                      // Settings given on the command line apply before scaling: a left width of
                      // 60 at 1.5 should end as 90, like the other lengths.
                      BoxParams p;
                      p.leftWidth = 60;
                      p.useShadow = 0;
                      return ScaleLengths(p, 1.5);
                  },
                  {}},
        SizedCase{"fit_square", {"--fit", "512x512"}, [] { return Fitted({512, 512}); }, {512, 512}},
        SizedCase{"fit_wide", {"--fit", "801x301"}, [] { return Fitted({801, 301}); }, {801, 301}},
        SizedCase{"fit_small", {"--fit", "40x90"}, [] { return Fitted({40, 90}); }, {40, 90}},
        SizedCase{"fit_same", {"--fit", "164x290"}, [] { return kDefaultParams; }, {164, 290}}),
    [](const testing::TestParamInfo<SizedCase>& param) { return std::string(param.param.name); });

// Mean difference of a written JPEG from the lossless picture.
double JpegError(const CliRun& cli, const QString& name)
{
    return test::MeanChannelDifference(Written(cli, name), CoreRender(kDefaultParams, cli.left, cli.right));
}

TEST(CliQuality, SetsTheJpegEncodersQuality)
{
    CliRun cli;
    for (const char* q : {"20", "95", "75"})
        ASSERT_EQ(cli.Run(Plus(Basic(QStringLiteral("q%1.jpg").arg(q)), {"--quality", q})).exitCode, 0);
    ASSERT_EQ(cli.Run(Basic(QStringLiteral("default.jpg"))).exitCode, 0);
    const auto size = [&](const char* name) { return QFileInfo(cli.Path(QString::fromLatin1(name))).size(); };
    // A higher quality should give both a larger file and a smaller mean error against the
    // lossless render.
    EXPECT_GT(size("q95.jpg"), size("q20.jpg"));
    EXPECT_LT(JpegError(cli, QStringLiteral("q95.jpg")), JpegError(cli, QStringLiteral("q20.jpg")));
    // Without --quality the encoder's own default, which is 75.
    EXPECT_EQ(test::ReadBytes(cli.Path(QStringLiteral("default.jpg"))), test::ReadBytes(cli.Path(QStringLiteral("q75.jpg"))));
}

// Every level writes the same pixels, opaque or transparent; without the
// option the default level's bytes; best the smallest file.
TEST(CliPngCompression, TradesTimeForSizeOnly)
{
    CliRun cli;
    // The whole check runs once opaque and once with --transparent, whose files carry an alpha
    // channel.
    for (const QStringList& extra : {QStringList{}, QStringList{"--transparent"}}) {
        SCOPED_TRACE(extra.join(' ').toStdString());
        std::map<QString, qint64> sizes;
        for (const char* level : {"fast", "default", "best"}) {
            // extra.size() is 0 or 1, so the opaque and transparent runs write separate files,
            // such as best0.png and best1.png.
            const QString name = QStringLiteral("%1%2.png").arg(QLatin1String(level)).arg(extra.size());
            ASSERT_EQ(cli.Run(Plus(Basic(name), extra + QStringList{"--png-compression", level})).exitCode, 0);
            sizes[QLatin1String(level)] = QFileInfo(cli.Path(name)).size();
            // Pixels are compared as decoded images against the fast file, which the first pass of
            // the loop writes, so the fast pass compares the file with itself.
            EXPECT_TRUE(QImage(cli.Path(name)) == QImage(cli.Path(QStringLiteral("fast%1.png").arg(extra.size()))))
                << level;
        }
        const QString plain = QStringLiteral("plain%1.png").arg(extra.size());
        ASSERT_EQ(cli.Run(Plus(Basic(plain), extra)).exitCode, 0);
        // Leaving the option out must produce byte for byte what --png-compression default writes.
        EXPECT_EQ(test::ReadBytes(cli.Path(plain)),
                  test::ReadBytes(cli.Path(QStringLiteral("default%1.png").arg(extra.size()))));
        EXPECT_LT(sizes[QStringLiteral("best")], sizes[QStringLiteral("default")]);
    }
}

// A JPEG whose EXIF says "turn 90 degrees clockwise to view" (orientation 6):
// the APP1 segment goes right after the start-of-image marker.
QString WriteTurnedJpeg(const CliRun& cli, const QImage& stored)
{
    const QString path = test::WriteImage(cli.dir, QStringLiteral("turned.jpg"), stored);
    std::string bytes = test::ReadBytes(path);
    const std::string tiff("MM\0\x2A\0\0\0\x08" "\0\x01" "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0" "\0\0\0\0", 26);
    const std::string exif = std::string("Exif\0\0", 6) + tiff;
    // A JPEG segment length counts its own two bytes but not the marker: 6 + 26 + 2 = 34, which
    // fits in the low byte, so the high byte is the zero written after the marker.
    const auto length = static_cast<char>(exif.size() + 2);
    // Inserting at offset 2 keeps the start-of-image marker first; the original segments follow
    // unchanged.
    bytes.insert(2, std::string("\xFF\xE1\0", 3) + length + exif);
    test::WriteBytes(path, bytes);
    return path;
}

TEST(CliAutoOrient, TurnsFacesUprightOnlyWhenAsked)
{
    CliRun cli;
    // The stored picture is 150 wide and 40 tall, so the upright view is 40 x 150 and the two
    // renders must differ.
    const QString turned = WriteTurnedJpeg(cli, test::PhotoLikeImage(150, 40));
    QImageReader reader(turned);
    reader.setAutoTransform(true);
    const QImage upright = reader.read();
    ASSERT_EQ(upright.size(), QSize(40, 150)); // the EXIF is read
    // The output path is left off so each run appends its own, with or without --auto-orient.
    const QStringList args{"--left", "{left}", "--right", turned, "-o"};
    ASSERT_EQ(cli.Run(Plus(args, {"{dir}/stored.png"})).exitCode, 0);
    const CliResult r = cli.Run(Plus(args, {"{dir}/upright.png", "--auto-orient"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

    // A second fixture supplies a separate folder for the upright copy, written as a PNG from the
    // already turned pixels.
    test::RenderFixture f;
    const QString uprightPng = test::WriteImage(f.dir, QStringLiteral("upright.png"), upright);
    EXPECT_EQ(Written(cli, QStringLiteral("upright.png")), CoreRender(kDefaultParams, cli.left, uprightPng));
    // Without the option the written file matches the core drawing the turned JPEG directly; with
    // it, the core drawing the upright copy.
    EXPECT_EQ(Written(cli, QStringLiteral("stored.png")), CoreRender(kDefaultParams, cli.left, turned));
    EXPECT_NE(Written(cli, QStringLiteral("stored.png")), Written(cli, QStringLiteral("upright.png")));
}

struct TransparentCase {
    const char* name;
    QStringList args;
};

class CliTransparent : public testing::TestWithParam<TransparentCase> {};

TEST_P(CliTransparent, OverWhiteIsTheWhitePicture)
{
    CliRun cli;
    ASSERT_EQ(cli.Run(Plus(Basic(QStringLiteral("white.png")), GetParam().args)).exitCode, 0);
    // The same settings with --transparent, so the background is the only difference between the
    // two runs.
    const CliResult r = cli.Run(Plus(Plus(Basic(QStringLiteral("clear.png")), GetParam().args), {"--transparent"}));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Read with QImageReader to keep the alpha channel, which Written drops by converting to
    // RGB32.
    const QImage clear = QImageReader(cli.Path(QStringLiteral("clear.png"))).read();
    ASSERT_TRUE(clear.hasAlphaChannel());
    // Compositing over white may round each channel, so one level of difference is allowed.
    EXPECT_LE(test::MaxChannelDifference(test::OverWhite(clear), Written(cli, QStringLiteral("white.png"))), 1);
    EXPECT_EQ(qAlpha(clear.pixel(clear.width() - 1, 0)), 0); // the corner right of the box's top
}

INSTANTIATE_TEST_SUITE_P(Cases, CliTransparent,
                         testing::Values(TransparentCase{"plain", {}}, TransparentCase{"fit", {"--fit", "300x500"}},
                                         TransparentCase{"scaled_dark", {"--scale", "1.7", "--shadow-intensity", "255",
                                                                         "--reflection-intensity", "200"}}),
                         [](const testing::TestParamInfo<TransparentCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(CliCanvas, HelpSaysItCropsAndPointsToFit)
{
    CliRun cli;
    // simplified() folds line breaks and runs of spaces into single spaces, so wrapped help text
    // still holds each phrase whole.
    const QString help = cli.Run({QStringLiteral("--help")}).out.simplified();
    const qsizetype at = help.indexOf(QStringLiteral("--canvas"));
    ASSERT_GE(at, 0);
    // The --canvas section is the text from --canvas up to where the --fit <WxH> entry begins.
    const QString canvasHelp = help.mid(at, help.indexOf(QStringLiteral("--fit <WxH>"), at) - at);
    EXPECT_TRUE(canvasHelp.contains(QStringLiteral("crops"))) << canvasHelp.toStdString();
    EXPECT_TRUE(canvasHelp.contains(QStringLiteral("use --fit"))) << canvasHelp.toStdString();
}

} // namespace
} // namespace pakuma
