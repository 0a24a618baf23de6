// Smooth mode: faces area-averaged from their images, slanted edges
// anti-aliased, the same shapes as the nearest-pixel mode.
#include "render/smooth_face.h"
#include "tests/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace pakuma {
namespace {

// A small chart with detail finer than the face can show: a checkerboard of
// one-pixel squares on the left half, fine stripes and a ramp on the right.
QImage ChartImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int v = x < width / 2 ? ((x + y) % 2) * 255 : (y % 3 == 0 ? 20 : 230);
            image.setPixel(x, y, qRgb(v, (x * 255) / width, (v + y * 4) & 0xFF));
        }
    return image;
}

// The mean of channel `shift` over the image rectangle [x0, x1) x [y0, y1),
// each pixel weighted by the part of it inside, in double precision.
double AreaMean(const QImage& image, double x0, double x1, double y0, double y1, int shift)
{
    double sum = 0;
    for (int y = static_cast<int>(std::floor(y0)); y < std::ceil(y1); ++y)
        for (int x = static_cast<int>(std::floor(x0)); x < std::ceil(x1); ++x) {
            const double w = (std::min<double>(x + 1, x1) - std::max<double>(x, x0))
                * (std::min<double>(y + 1, y1) - std::max<double>(y, y0));
            sum += w * ((image.pixel(x, y) >> shift) & 0xFF);
        }
    return sum / ((x1 - x0) * (y1 - y0));
}

FaceShape FrontShape(const BoxLayout& l, const BoxParams& p)
{
    const std::int64_t dR = (std::int64_t{p.totalHeight} - PercentOf(p.totalHeight, p.rightPercent)) / 2;
    return {l.xF, p.rightWidth, l.cY, p.totalHeight, dR, false};
}

struct ChartCase {
    const char* name;
    int imageW, imageH;
    BoxParams params;
};

class SmoothChart : public testing::TestWithParam<ChartCase> {};

// Every pixel the front face fills is the area mean of the image rectangle
// its column and row cover, to within rounding.
TEST_P(SmoothChart, FacePixelsAreAreaMeans)
{
    const ChartCase& c = GetParam();
    const QImage chart = ChartImage(c.imageW, c.imageH);
    test::RenderFixture f;
    f.Configure(c.params, 300, 260);
    f.renderer.SetRenderOptions({.smooth = true});
    f.SetFaces(test::PatternImage(17, 23), chart);
    f.RenderFromStart();
    ASSERT_TRUE(f.sink.messages.isEmpty());
    const QImage canvas = f.CanvasImage();
    const FaceShape face = FrontShape(f.renderer.Layout(), c.params);
    int checked = 0;
    double worst = 0;
    for (std::int64_t k = 0; k < face.width; ++k) {
        const std::int64_t inset = face.Inset(k);
        const double h = static_cast<double>(face.height - 2 * inset);
        const double x0 = k * double(c.imageW) / face.width, x1 = (k + 1) * double(c.imageW) / face.width;
        for (std::int64_t r = inset; r < face.height - inset; ++r) {
            if (face.Coverage(k, r) < 1.0)
                continue;
            const double d = static_cast<double>(r - inset);
            const QRgb got = canvas.pixel(int(face.firstX + k), int(face.top + r));
            for (int shift : {0, 8, 16}) {
                const double want = AreaMean(chart, x0, x1, d * c.imageH / h, (d + 1) * c.imageH / h, shift);
                worst = std::max(worst, std::abs(((got >> shift) & 0xFF) - want));
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, c.params.rightWidth * c.params.totalHeight / 2);
    EXPECT_LE(worst, 0.5 + 1e-3);
}

BoxParams Sized(int height, int width, int percent)
{
    BoxParams p;
    p.totalHeight = height;
    p.rightWidth = width;
    p.rightPercent = percent;
    p.reflectionLength = 40;
    return p;
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothChart,
                         testing::Values(ChartCase{"reduced", 211, 317, Sized(60, 40, 85)},
                                         ChartCase{"enlarged", 23, 19, Sized(70, 50, 80)},
                                         ChartCase{"mixed", 160, 17, Sized(50, 31, 60)},
                                         ChartCase{"taller_far_edge", 97, 131, Sized(50, 30, 140)}),
                         [](const auto& param) { return std::string(param.param.name); });

struct ShapeCase {
    const char* name;
    BoxParams params;
};

class SmoothShape : public testing::TestWithParam<ShapeCase> {};

// Black faces on white: a pixel the smooth face covers by more than half
// is one the stair-step face holds, and the grey edge is at most a pixel
// or two deep plus the rows the edge crosses within the column.
TEST_P(SmoothShape, CoversWhatTheExactModeCovers)
{
    BoxParams p = GetParam().params;
    p.useShadow = 0;
    p.useReflection = 0;
    const auto render = [&p](bool smooth) {
        test::RenderFixture f;
        f.Configure(p, 260, 240);
        f.renderer.SetRenderOptions({.smooth = smooth});
        f.SetFaces(test::SolidImage(7, 9, Qt::black), test::SolidImage(11, 5, Qt::black));
        f.RenderFromStart();
        return f.CanvasImage();
    };
    const QImage exact = render(false);
    const QImage smooth = render(true);
    const double steepest = std::max(std::abs(double(p.totalHeight - PercentOf(p.totalHeight, p.leftPercent)))
                                         / 2 / p.leftWidth,
                                     std::abs(double(p.totalHeight - PercentOf(p.totalHeight, p.rightPercent)))
                                         / 2 / p.rightWidth);
    int inside = 0;
    for (int x = 0; x < exact.width(); ++x) {
        int grey = 0;
        for (int y = 0; y < exact.height(); ++y) {
            const int g = test::GreyAt(smooth, x, y);
            ASSERT_GE(g, 0) << x << "," << y;
            const bool exactInside = exact.pixel(x, y) == qRgb(0, 0, 0);
            inside += exactInside;
            grey += g > 0 && g < 255;
            if (g >= 126 && g <= 129)
                continue; // half covered: either way is right
            EXPECT_EQ(g < 128, exactInside) << x << "," << y << " grey " << g;
        }
        EXPECT_LE(grey, 2 * (static_cast<int>(std::ceil(steepest)) + 1)) << "column " << x;
    }
    EXPECT_GT(inside, 0);
}

BoxParams Shape(int leftPercent, int rightPercent, int leftWidth, int rightWidth)
{
    BoxParams p;
    p.leftPercent = leftPercent;
    p.rightPercent = rightPercent;
    p.leftWidth = leftWidth;
    p.rightWidth = rightWidth;
    return p;
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothShape,
                         testing::Values(ShapeCase{"defaults", BoxParams{}},
                                         ShapeCase{"steep", Shape(20, 30, 7, 40)},
                                         ShapeCase{"taller_far_edges", Shape(120, 135, 20, 90)},
                                         ShapeCase{"flat", Shape(100, 100, 20, 120)}),
                         [](const auto& param) { return std::string(param.param.name); });

// Serves the same decoded images to every render, as the window's cache
// does, so that the renderer may keep its averaged faces.
class HeldFaces : public CBoxRenderer {
public:
    Image spine{test::PatternImage(40, 300)};
    Image front{ChartImage(400, 300)};

protected:
    Image LoadFaceImage(const QString& path, QSize /*leastSize*/) const override
    {
        return path == QStringLiteral("front") ? front : spine;
    }
};

// One change after another to a renderer that keeps its averaged faces:
// each render equals that of a new renderer with the same settings.
TEST(SmoothMode, KeptFacesGiveWhatAFreshRenderGives)
{
    struct Step {
        const char* name;
        std::function<void(BoxParams&, QSize&, HeldFaces&)> change;
    };
    const Step steps[] = {
        {"first render", [](BoxParams&, QSize&, HeldFaces&) {}},
        {"shadow", [](BoxParams& p, QSize&, HeldFaces&) { p.shadowLength = 45; }},
        {"canvas", [](BoxParams&, QSize& canvas, HeldFaces&) { canvas = {150, 330}; }},
        {"total height", [](BoxParams& p, QSize&, HeldFaces&) { p.totalHeight = 170; }},
        {"front percent", [](BoxParams& p, QSize&, HeldFaces&) { p.rightPercent = 70; }},
        {"front width", [](BoxParams& p, QSize&, HeldFaces&) { p.rightWidth = 90; }},
        {"front image", [](BoxParams&, QSize&, HeldFaces& r) { r.front = Image(ChartImage(300, 500)); }},
    };
    BoxParams params;
    QSize canvas(260, 330);
    HeldFaces kept;
    kept.SetRenderOptions({.smooth = true});
    kept.SetImagePaths(QStringLiteral("spine"), QStringLiteral("front"));
    const auto render = [&](HeldFaces& r) {
        ApplyParams(r, params);
        r.SetSize(canvas.width(), canvas.height());
        r.SeedNoise(1);
        r.Render();
        return r.Canvas().Image().copy();
    };
    for (const Step& step : steps) {
        step.change(params, canvas, kept);
        HeldFaces fresh;
        fresh.SetRenderOptions({.smooth = true});
        fresh.SetImagePaths(QStringLiteral("spine"), QStringLiteral("front"));
        fresh.front = kept.front;
        EXPECT_EQ(render(kept), render(fresh)) << step.name;
    }
}

TEST(SmoothMode, IsOffUnlessChosen)
{
    EXPECT_FALSE(CBoxRenderer().Options().smooth);
}

} // namespace
} // namespace pakuma
