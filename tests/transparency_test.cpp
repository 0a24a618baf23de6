// The transparent picture: over white it is the usual picture, the faces
// are opaque, the background clear, the shadow black and the reflection
// fading out.
#include "tests/fixtures.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

namespace pakuma {
namespace {

// Export options that ask for a transparent file, optionally at an output size.
// BeyondTheCanvasAndTheMarginAreClear passes 200 x 300.
ExportOptions Clear(QSize outputSize = {})
{
    ExportOptions options;
    options.outputSize = outputSize;
    options.transparent = true;
    return options;
}

struct AlphaCase {
    const char* name;
    // Applied to default BoxParams before the fixture is configured.
    std::function<void(BoxParams&)> change;
    int canvasW, canvasH;
};

// Each case in the exact and in the smooth mode.
class Transparent : public testing::TestWithParam<std::tuple<AlphaCase, bool>> {
protected:
    // Every test reads a finished render. The fixture is configured, given its render mode and
    // faces, then rendered from the start.
    void SetUp() override
    {
        const AlphaCase& c = std::get<0>(GetParam());
        smooth = std::get<1>(GetParam());
        BoxParams p;
        c.change(p);
        // Kept so the tests can compute face, shadow and reflection positions from the same
        // settings.
        params = p;
        f.Configure(p, c.canvasW, c.canvasH);
        RenderOptions options;
        options.smooth = smooth;
        f.renderer.SetRenderOptions(options);
        f.SetFaces(test::PatternImage(13, 70), test::PhotoLikeImage(401, 613));
        f.RenderFromStart();
    }
    test::RenderFixture f;
    BoxParams params;
    bool smooth = false;
};

TEST_P(Transparent, OverWhiteIsTheWhitePicture)
{
    const QImage canvas = f.renderer.TransparentCanvas();
    ASSERT_EQ(canvas.size(), f.CanvasImage().size());
    // Compositing the transparent canvas over white must reproduce the white-background canvas
    // exactly.
    EXPECT_EQ(test::MaxChannelDifference(test::OverWhite(canvas), f.CanvasImage()), 0);

    // The file holds straight alpha, rounded once more.
    const QString white = f.dir.filePath(QStringLiteral("white.png"));
    const QString clear = f.dir.filePath(QStringLiteral("clear.png"));
    ASSERT_TRUE(f.renderer.Save(white));
    f.renderer.SetExportOptions(Clear());
    ASSERT_TRUE(f.renderer.Save(clear));
    const QImage saved = QImageReader(clear).read();
    ASSERT_TRUE(saved.hasAlphaChannel());
    EXPECT_LE(test::MaxChannelDifference(test::OverWhite(saved), QImageReader(white).read()), 1);
}

TEST_P(Transparent, FacesOpaqueBackgroundClearShadowBlack)
{
    const QImage canvas = f.renderer.TransparentCanvas().convertToFormat(QImage::Format_ARGB32);
    const BoxLayout l = f.renderer.Layout();
    const QImage white = f.CanvasImage();
    int faces = 0, shadows = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb p = canvas.pixel(x, y);
            // Inside the front face, away from its anti-aliased edges and above its last row.
            const int edge = smooth ? 1 : 0;
            // Columns run from xF to just before xF + rightWidth, and rows run between dR below cY
            // and dR above the face's last row. Smooth mode shrinks the box by one more pixel on
            // each side.
            const bool inFront = x >= l.xF && x < l.xF + params.rightWidth - edge && y >= l.cY + l.dR + edge
                && y < l.cY + params.totalHeight - l.dR - 1 - edge;
            if (inFront) {
                EXPECT_EQ(qAlpha(p), 255) << x << "," << y;
                ++faces;
            } else if (x < l.xL && white.pixel(x, y) != qRgb(255, 255, 255)) {
                // Left of the box only the shadow is drawn: black, as dark as its alpha.
                EXPECT_EQ(p & 0xFFFFFFu, 0u) << x << "," << y;
                // Black shadow drawn with alpha 255 minus its grey reproduces that grey over
                // white: grey 200 needs alpha 55.
                EXPECT_EQ(qAlpha(p), 255 - test::GreyAt(white, x, y)) << x << "," << y;
                ++shadows;
            } else if (white.pixel(x, y) == qRgb(255, 255, 255) && (x >= l.xF + params.rightWidth || y < l.cY)) {
                EXPECT_EQ(qAlpha(p), 0) << x << "," << y;
            }
        }
    EXPECT_GT(faces, 0);
    // Shadow pixels must appear exactly when useShadow is on.
    EXPECT_EQ(shadows > 0, params.useShadow != 0);
}

TEST_P(Transparent, ReflectionFadesOut)
{
    const QImage canvas = f.renderer.TransparentCanvas();
    const BoxLayout l = f.renderer.Layout();
    const int x = static_cast<int>(l.xF); // the front edge's column reaches the full height
    // The face's last row, from which the reflection starts going down.
    const int bottom = static_cast<int>(l.cY) + params.totalHeight - 1;
    if (!params.useReflection) { // the face ends opaque, and nothing is below it (past a smooth edge)
        const int edge = smooth ? 1 : 0;
        EXPECT_EQ(qAlpha(canvas.pixel(x, bottom - edge)), 255);
        EXPECT_EQ(qAlpha(canvas.pixel(x, bottom + 1 + edge)), 0);
        return;
    }
    // 256 lets the first row pass whatever its alpha.
    int previous = 256;
    for (int j = 0; j < params.reflectionLength && bottom + j < canvas.height(); ++j) {
        const int alpha = qAlpha(canvas.pixel(x, bottom + j));
        // Smooth mode may rise by one level between rows from anti-aliasing. Exact mode must never
        // rise.
        EXPECT_LE(alpha, previous + (smooth ? 1 : 0)) << j;
        previous = alpha;
    }
    if (!smooth) {
        // In exact mode the first row has reflectionIntensity as its alpha, capped at 255.
        EXPECT_EQ(qAlpha(canvas.pixel(x, bottom)), std::min(255, params.reflectionIntensity));
    }
    // By the reflection's end, alpha is near zero: with a length of 300, 255 / 300 is 0, so at
    // most 2.
    EXPECT_LE(previous, 255 / params.reflectionLength + 2);
}

// Six cases, each in exact and smooth mode, make twelve tests named like defaults_exact and
// faint_smooth.
INSTANTIATE_TEST_SUITE_P(
    Settings, Transparent,
    testing::Combine(testing::Values(AlphaCase{"defaults", [](BoxParams&) {}, 400, 400},
                    AlphaCase{"box_sized", [](BoxParams&) {}, 164, 290},
                    AlphaCase{"narrow_canvas", [](BoxParams&) {}, 150, 400},
                    AlphaCase{"effects_off", [](BoxParams& p) { p.useShadow = p.useReflection = 0; }, 300, 300},
                    AlphaCase{"dark_long",
                              [](BoxParams& p) {
                                  p.shadowLength = 200;
                                  p.shadowAngle = 40;
                                  p.shadowIntensity = 255;
                                  p.reflectionIntensity = 255;
                                  p.reflectionLength = 300;
                              },
                              600, 600},
                    AlphaCase{"faint", [](BoxParams& p) {
                                  p.shadowIntensity = 0;
                                  p.reflectionIntensity = 0;
                              }, 300, 400}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<AlphaCase, bool>>& param) {
        return std::string(std::get<0>(param.param).name) + (std::get<1>(param.param) ? "_smooth" : "_exact");
    });

TEST(TransparentSave, FormatsWithoutAlphaStayWhite)
{
    test::RenderFixture f;
    f.Configure(kDefaultParams, 300, 300);
    f.SetFaces(test::PatternImage(13, 70), test::PhotoLikeImage(40, 60));
    f.RenderFromStart();
    const QString plain = f.dir.filePath(QStringLiteral("plain.bmp"));
    const QString asked = f.dir.filePath(QStringLiteral("asked.bmp"));
    ASSERT_TRUE(f.renderer.Save(plain));
    f.renderer.SetExportOptions(Clear());
    ASSERT_TRUE(f.renderer.Save(asked));
    // BMP holds no alpha here, so asking for transparency must leave the white-background file
    // unchanged.
    EXPECT_EQ(QImage(asked), QImage(plain));
}

TEST(TransparentSave, BeyondTheCanvasAndTheMarginAreClear)
{
    test::RenderFixture f;
    // The 150 x 200 canvas is smaller than the 164 x 290 box picture, so the export has regions
    // outside the canvas.
    f.Configure(kDefaultParams, 150, 200); // narrower and lower than the box picture
    f.SetFaces(test::PatternImage(13, 70), test::PhotoLikeImage(40, 60));
    f.RenderFromStart();
    f.renderer.SetExportOptions(Clear(QSize(200, 300)));
    const QString path = f.dir.filePath(QStringLiteral("box.png"));
    ASSERT_TRUE(f.renderer.Save(path));
    const QImage saved = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(saved.size(), QSize(200, 300));
    // The 164 x 290 picture sits at (18, 5); canvas columns reach x = 18 + 149.
    EXPECT_EQ(qAlpha(saved.pixel(5, 150)), 0);         // margin
    // Column 173 lies past the canvas's last column, 167.
    EXPECT_EQ(qAlpha(saved.pixel(18 + 155, 100)), 0);  // beyond the canvas's right edge
    // The canvas rows run from 5 to 204, so row 250 lies below them.
    EXPECT_EQ(qAlpha(saved.pixel(18 + 100, 250)), 0);  // beyond its lower edge
    EXPECT_EQ(qAlpha(saved.pixel(18 + 60, 100)), 255); // the front face
}

} // namespace
} // namespace pakuma
