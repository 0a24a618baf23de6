// The exact mode must keep its pixels byte for byte whatever is added beside
// it. The checksums below were taken from renders made before smooth mode,
// transparency and sized output existed.
#include "tests/fixtures.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pakuma {
namespace {

// One pinned setting: a change to default BoxParams, the canvas size, and the expected MD5 hex
// digests.
struct PinCase {
    const char* name;
    // Runs on a default BoxParams before Configure; an empty lambda keeps the defaults.
    std::function<void(BoxParams&)> change;
    int canvasW, canvasH;
    const char* canvasMd5; // of the canvas rows, alpha left out
    const char* savedMd5;  // of the saved BMP file
};

// Hashes each pixel's 32-bit value as it lies in memory, row by row. The canvas must therefore be
// 32 bits per pixel, and the hashed byte order is the machine's.
std::string CanvasMd5(const QImage& canvas)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // The alpha byte is cleared so that it has no effect on the hash.
            const QRgb rgb = row[x] & 0xFFFFFFu;
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(&rgb), sizeof rgb));
        }
    }
    // toHex gives lowercase digits, the same form as the expected strings.
    return hash.result().toHex().toStdString();
}

std::string FileMd5(const QString& path)
{
    QFile file(path);
    // An unreadable file gives "", which fails the comparison rather than stopping the test.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex().toStdString();
}

class ExactPin : public testing::TestWithParam<PinCase> {};

TEST_P(ExactPin, CanvasAndFileKeepTheirBytes)
{
    const PinCase& c = GetParam();
    test::RenderFixture f;
    BoxParams p;
    c.change(p);
    f.Configure(p, c.canvasW, c.canvasH);
    // A front larger than the face in both directions and a spine smaller
    // than it, so that both reduction and enlargement are pinned.
    f.SetFaces(test::PatternImage(13, 70), test::PhotoLikeImage(401, 613));
    f.RenderFromStart();
    // The canvas is checked first, so a mismatch there still reports before the file is saved.
    EXPECT_EQ(CanvasMd5(f.CanvasImage()), c.canvasMd5);
    const QString saved = f.dir.filePath(QStringLiteral("box.bmp"));
    ASSERT_TRUE(f.renderer.Save(saved));
    // The whole file is hashed, so its header is pinned as well as its pixels.
    EXPECT_EQ(FileMd5(saved), c.savedMd5);
}

// defaults and defaults_box_sized share one saved digest although their canvases differ. The
// canvas digest of defaults_box_sized also equals that of box_png below, so the tool with no
// options must reproduce it.
INSTANTIATE_TEST_SUITE_P(
    Settings, ExactPin,
    testing::Values(
        PinCase{"defaults", [](BoxParams&) {}, 1000, 600, "71162aba249083f3ca83aeb1b1cd8ea0",
                "2f26d93808f031a8d9b006bcaec077c3"},
        PinCase{"defaults_box_sized", [](BoxParams&) {}, 164, 290, "2393c14f63b6ca15e88d1f099ca79b8a",
                "2f26d93808f031a8d9b006bcaec077c3"},
        PinCase{"narrow_canvas", [](BoxParams&) {}, 150, 400, "c82ba7714c2b371d01c4ebb7f5a278e7",
                "67cdf2827927c3b36429cf56af5d47c0"},
        PinCase{"effects_off", [](BoxParams& p) { p.useShadow = p.useReflection = 0; }, 400, 400, "a9d2cc80aeb8560653cba6bc55f68e4f",
                "220696d6e83f5f163d9870edb875237f"},
        PinCase{"square_faces", [](BoxParams& p) { p.leftPercent = p.rightPercent = 100; }, 300, 350, "7242ba6919ac4eb200f0955465c6ecce",
                "4439d4d2b417b47b07e77f016b4cd0f6"},
        PinCase{"tall_wide_dark",
                [](BoxParams& p) {
                    p.totalHeight = 500;
                    p.rightWidth = 300;
                    p.leftWidth = 60;
                    p.shadowLength = 300;
                    p.shadowAngle = 40;
                    p.shadowIntensity = 255;
                    p.reflectionIntensity = 255;
                },
                900, 1100, "76a1c7556119bba48dff3a8c1f56a6fd",
                "91a7629206ba84e62fbd8d07df8b6fad"},
        PinCase{"steep_short",
                [](BoxParams& p) {
                    // Very small sizes, a 1 percent left face and zero reflection intensity on a
                    // 61 by 80 canvas pin the short, steep end of the drawing.
                    p.totalHeight = 40;
                    p.leftPercent = 1;
                    p.rightPercent = 30;
                    p.leftWidth = 5;
                    p.rightWidth = 7;
                    p.shadowLength = 5;
                    p.shadowAngle = 90;
                    p.reflectionLength = 5;
                    p.reflectionIntensity = 0;
                },
                61, 80, "dde481e6c326ba91de891e7f140aa86a",
                "5bc47bf5b5c578090a09a64fbc5575fa"},
        PinCase{"outside_ranges",
                [](BoxParams& p) {
                    // Values past those the other cases use, including a negative angle; the pin
                    // holds whatever the renderer makes of them.
                    p.leftPercent = 130;
                    p.rightWidth = 700;
                    p.shadowAngle = -30;
                    p.shadowIntensity = 400;
                    p.reflectionLength = 700;
                },
                640, 480, "71388b03cdeeb3b478013d067765d8c0",
                "8c8f2ba588cd92e9e5bfffcae7b890e9"}),
    [](const testing::TestParamInfo<PinCase>& param) { return std::string(param.param.name); });

// args are appended after the fixed --left, --right and -o options. pixelsMd5 is hashed the same
// way CanvasMd5 hashes a canvas.
struct CliPinCase {
    const char* name;
    QStringList args;
    const char* pixelsMd5; // of the written file's decoded pixels
};

class ExactCliPin : public testing::TestWithParam<CliPinCase> {};

// The command-line tool's pictures, as the files hold them after encoding
// with the codecs' defaults.
TEST_P(ExactCliPin, OutputKeepsItsBytes)
{
    // The tool reads paths, so the faces are written to files; they are the same images that
    // ExactPin uses.
    QTemporaryDir dir;
    const QString left = test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(13, 70));
    const QString right = test::WriteImage(dir, QStringLiteral("front.bmp"), test::PhotoLikeImage(401, 613));
    // The case name becomes the output name, with '_' turned to '.': box_jpg becomes box.jpg.
    const QString out = dir.filePath(QString::fromLatin1(GetParam().name).replace(QLatin1Char('_'), QLatin1Char('.')));
    QProcess process;
    process.start(QStringLiteral(PAKUMA_RENDER_EXE),
                  QStringList{QStringLiteral("--left"), left, QStringLiteral("--right"), right, QStringLiteral("-o"), out}
                      + GetParam().args);
    // Waits up to 60 seconds; a timeout or a failure to start fails the test here.
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The decoded pixels are hashed, not the file bytes, so the pin covers what the written file
    // holds once read back.
    EXPECT_EQ(CanvasMd5(QImage(out).convertToFormat(QImage::Format_RGB32)), GetParam().pixelsMd5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ExactCliPin,
    testing::Values(CliPinCase{"box_png", {}, "2393c14f63b6ca15e88d1f099ca79b8a"},
                    CliPinCase{"box_jpg", {QStringLiteral("--total-height"), QStringLiteral("300")}, "56a1b40c064acddab3f1d61498d38bb1"},
                    CliPinCase{"box_gif", {QStringLiteral("--no-reflection")}, "52c0f90c94484abc424692e83b537e7f"},
                    CliPinCase{"canvas_png", {QStringLiteral("--canvas"), QStringLiteral("120x500")}, "4093bc2346e430f8f578335244315640"}),
    [](const testing::TestParamInfo<CliPinCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace pakuma
