#include "render/view3d/view3d_settings.h"
#include "tests/fixtures.h"
#include "tests/ray_cast_truth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace pakuma {
namespace {

// Gradients and waves a few pixels long: detail that shows any misplaced
// sample, without single-pixel noise that sampling alone turns to error.
QImage WavyPicture(int width, int height, int phase)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double wave = std::sin((x + phase) / 5.0) * std::cos((y - phase) / 7.0);
            image.setPixel(x, y, qRgb(40 + x * 170 / width, 40 + y * 170 / height, static_cast<int>(128 + 90 * wave)));
        }
    return image;
}

// How a rendered picture differs from the ray-cast one.
struct Difference {
    double meanError = 0; // inside the faces, as a part of full scale
    int interior = 0;     // pixels it is taken over
    int strayEdge = 0;    // outline pixels more than a pixel from the other outline
};

bool Covered(const QImage& coverage, int x, int y) { return qRed(coverage.pixel(x, y)) <= 127; }

// Whether a pixel of one outline lies within a pixel of the other's.
bool NearCovered(const QImage& coverage, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (coverage.valid(x + dx, y + dy) && Covered(coverage, x + dx, y + dy))
                return true;
    return false;
}

// Inside one face, its neighbours too, so that edges are left to the outline.
bool Interior(const test::TruthPicture& truth, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (!truth.oneFace.valid(x + dx, y + dy) || qRed(truth.oneFace.pixel(x + dx, y + dy)) != 255)
                return false;
    return true;
}

Difference Compare(const QImage& picture, const QImage& coverage, const test::TruthPicture& truth)
{
    Difference d;
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool ours = Covered(coverage, x, y), theirs = Covered(truth.coverage, x, y);
            if ((ours && !NearCovered(truth.coverage, x, y)) || (theirs && !NearCovered(coverage, x, y)))
                ++d.strayEdge;
            if (!Interior(truth, x, y))
                continue;
            const QRgb p = picture.pixel(x, y), q = truth.colour.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++d.interior;
        }
    d.meanError = d.interior > 0 ? sum / (3.0 * 255.0 * d.interior) : 1.0;
    return d;
}

constexpr int kTruthSamples = 8; // 64 rays a pixel
constexpr QSize kCanvas{360, 360};

struct ViewCase {
    double turn, tilt, distance;
    std::optional<BoxProportions> box;
    bool top;
    int totalHeight = 150; // seen steeply, the nearest edge is short and the rest large
};

std::string Name(const testing::TestParamInfo<ViewCase>& param)
{
    const ViewCase& c = param.param;
    return test::ParamName("turn" + std::to_string(int(c.turn)) + "_tilt" + std::to_string(int(c.tilt)) + "_d"
                           + std::to_string(int(c.distance * 10)) + (c.box ? "_box" : "_own") + (c.top ? "_top" : ""));
}

class View3DAgainstRayCast : public testing::TestWithParam<ViewCase> {};

// The smooth 3D picture against the ray cast of the same box and camera:
// the faces' colours within 1 % on average, the outline within a pixel.
TEST_P(View3DAgainstRayCast, SmoothPictureMatchesTheRayCast)
{
    const ViewCase& c = GetParam();
    const QImage front = WavyPicture(240, 300, 0), spine = WavyPicture(60, 300, 11), top = WavyPicture(240, 80, 23);
    BoxParams params;
    params.totalHeight = c.totalHeight;
    params.shadowLength = 0; // the floor is left out: the ray cast holds the box alone
    params.reflectionLength = 0;
    params.useShadow = params.useReflection = 0;
    View3DSettings view;
    view.turn = c.turn;
    view.tilt = c.tilt;
    view.distance = c.distance;
    view.box = c.box;
    const auto render = [&](const QImage& f, const QImage& s, const QImage& t) {
        test::RenderFixture fixture;
        fixture.Configure(params, kCanvas.width(), kCanvas.height());
        fixture.renderer.SetRenderOptions({.smooth = true});
        fixture.SetFaces(s, f);
        view.topImage = c.top ? test::WriteImage(fixture.dir, QStringLiteral("top.png"), t) : QString();
        fixture.renderer.SetView3D(view);
        fixture.RenderFromStart();
        EXPECT_TRUE(fixture.sink.messages.isEmpty()) << fixture.sink.messages.join(u'\n').toStdString();
        return fixture.CanvasImage();
    };
    const QImage picture = render(front, spine, top);
    const QImage black = render(test::SolidImage(240, 300, Qt::black), test::SolidImage(60, 300, Qt::black),
                                test::SolidImage(240, 80, Qt::black));

    test::BoxScene scene;
    scene.turn = c.turn;
    scene.tilt = c.tilt;
    scene.distance = c.distance;
    scene.width = c.box ? c.box->width / c.box->height : 240.0 / 300.0;
    scene.depth = c.box ? c.box->depth / c.box->height : 60.0 / 300.0;
    scene.front = front;
    scene.spine = spine;
    scene.top = c.top ? top : QImage();
    scene.totalHeight = params.totalHeight;
    scene.canvas = kCanvas;
    const test::TruthPicture truth = test::CastBox(scene, kTruthSamples);
    const Difference d = Compare(picture, black, truth);
    EXPECT_GT(d.interior, 2000);
    EXPECT_LE(d.meanError, 0.01);
    EXPECT_EQ(d.strayEdge, 0);
    RecordProperty("mean_error_percent", std::to_string(100 * d.meanError));
}

INSTANTIATE_TEST_SUITE_P(
    Views, View3DAgainstRayCast,
    testing::Values(ViewCase{30, 15, 4, std::nullopt, true}, ViewCase{0, 0, 4, BoxProportions{19, 23, 5}, false},
                    ViewCase{90, 0, 3, BoxProportions{19, 23, 5}, false}, ViewCase{45, 40, 2.5, BoxProportions{1, 1, 1}, true},
                    ViewCase{70, 60, 4, BoxProportions{3, 1, 2}, true, 80}, ViewCase{20, -20, 3, std::nullopt, false},
                    ViewCase{10, 30, 1.5, BoxProportions{1, 1, 1}, true}, ViewCase{60, 5, 10, BoxProportions{2, 3, 1}, true}),
    Name);

struct ClassicCase {
    int totalHeight, leftPercent, rightPercent, leftWidth, rightWidth;
};

class PerspectiveAgainstRayCast : public testing::TestWithParam<ClassicCase> {};

// The classic trapezoids drawn in true perspective against the ray cast of
// the same flat pictures seen so that they fill those trapezoids.
TEST_P(PerspectiveAgainstRayCast, SmoothFacesMatchTheRayCast)
{
    const ClassicCase& c = GetParam();
    BoxParams params;
    params.totalHeight = c.totalHeight;
    params.leftPercent = c.leftPercent;
    params.rightPercent = c.rightPercent;
    params.leftWidth = c.leftWidth;
    params.rightWidth = c.rightWidth;
    params.useShadow = params.useReflection = 0;
    const QImage front = WavyPicture(200, 260, 0), spine = WavyPicture(50, 260, 11);
    const auto render = [&](const QImage& f, const QImage& s) {
        test::RenderFixture fixture;
        fixture.Configure(params, kCanvas.width(), kCanvas.height());
        fixture.renderer.SetRenderOptions({.smooth = true, .perspective = true});
        fixture.SetFaces(s, f);
        fixture.RenderFromStart();
        return std::pair{fixture.CanvasImage(), fixture.renderer.Layout()};
    };
    const auto [picture, l] = render(front, spine);
    const QImage black = render(test::SolidImage(200, 260, Qt::black), test::SolidImage(50, 260, Qt::black)).first;
    const double T = c.totalHeight, centre = static_cast<double>(l.cY) + T / 2;
    const double xL = static_cast<double>(l.xL), xF = static_cast<double>(l.xF);
    const test::TruthPicture right = test::CastTrapezoid(
        {xF, xF + c.rightWidth, T, T - 2.0 * static_cast<double>(l.dR), centre, front, kCanvas}, kTruthSamples);
    const test::TruthPicture left = test::CastTrapezoid(
        {xL, xF, T - 2.0 * static_cast<double>(l.dL), T, centre, spine, kCanvas}, kTruthSamples);
    // The two casts side by side make the whole box.
    test::TruthPicture both = right;
    for (int y = 0; y < kCanvas.height(); ++y)
        for (int x = 0; x < static_cast<int>(l.xF); ++x) {
            both.colour.setPixel(x, y, left.colour.pixel(x, y));
            both.coverage.setPixel(x, y, left.coverage.pixel(x, y));
            both.oneFace.setPixel(x, y, left.oneFace.pixel(x, y));
        }
    const Difference d = Compare(picture, black, both);
    EXPECT_GT(d.interior, 2000);
    EXPECT_LE(d.meanError, 0.01);
    EXPECT_EQ(d.strayEdge, 0);
    RecordProperty("mean_error_percent", std::to_string(100 * d.meanError));
}

INSTANTIATE_TEST_SUITE_P(Trapezoids, PerspectiveAgainstRayCast,
                         testing::Values(ClassicCase{200, 90, 85, 20, 120}, ClassicCase{200, 60, 40, 60, 200},
                                         ClassicCase{150, 80, 50, 100, 100}, ClassicCase{250, 100, 70, 30, 160}));

// Where a face's near and far edges are as tall, perspective changes
// nothing: the picture keeps its bytes, in both modes.
TEST(Perspective, EqualEdgesKeepTheClassicBytes)
{
    for (const bool smooth : {false, true}) {
        BoxParams params;
        params.leftPercent = params.rightPercent = 100;
        const auto render = [&](bool perspective) {
            test::RenderFixture f;
            f.Configure(params, 400, 400);
            f.renderer.SetRenderOptions({.smooth = smooth, .perspective = perspective});
            f.SetFaces(test::PhotoLikeImage(40, 300), test::PhotoLikeImage(200, 300));
            f.RenderFromStart();
            return f.CanvasImage();
        };
        EXPECT_EQ(render(true), render(false)) << smooth;
    }
}

// A shortened face in perspective crowds its picture toward the far edge:
// the picture's middle column lies nearer the far edge than the face's middle.
TEST(Perspective, FarHalfOfTheFaceIsNarrower)
{
    QImage front(200, 100, QImage::Format_RGB32);
    front.fill(Qt::black);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            front.setPixel(x, y, qRgb(255, 0, 0)); // the right half red
    BoxParams params;
    params.rightPercent = 50;
    params.useShadow = params.useReflection = 0;
    test::RenderFixture f;
    f.Configure(params, 400, 400);
    f.renderer.SetRenderOptions({.perspective = true});
    f.SetFaces(test::SolidImage(20, 100, Qt::black), front);
    f.RenderFromStart();
    const QImage canvas = f.CanvasImage();
    const BoxLayout l = f.renderer.Layout();
    const int row = static_cast<int>(l.cY + params.totalHeight / 2);
    int firstRed = -1;
    for (int k = 0; k < params.rightWidth && firstRed < 0; ++k)
        if (canvas.pixel(static_cast<int>(l.xF) + k, row) == qRgb(255, 0, 0))
            firstRed = k;
    // Near edge 200 tall, far 100: the picture's middle lands at 2/3 of the face.
    EXPECT_NEAR(firstRed, params.rightWidth * 2 / 3, 1);
}

} // namespace
} // namespace pakuma
