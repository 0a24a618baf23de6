// Smooth mode's shadow edges: the floor shadow under the spine and the fades
// below the band tips follow their unrounded lines instead of stepping a
// whole row at a time.
#include "tests/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace pakuma {
namespace {

struct Rendered {
    QImage canvas;
    BoxLayout layout;
};

// White faces and no reflection: under the spine only the floor shadow
// differs from white, and the faces do not count in any darkness sum.
Rendered Render(BoxParams p, bool smooth, QColor faces = Qt::white)
{
    p.useReflection = 0;
    test::RenderFixture f;
    f.Configure(p, 420, 360);
    f.renderer.SetRenderOptions({.smooth = smooth});
    f.SetFaces(test::SolidImage(6, 9, faces), test::SolidImage(9, 6, faces));
    f.RenderFromStart();
    EXPECT_TRUE(f.sink.messages.isEmpty());
    return {f.CanvasImage(), f.renderer.Layout()};
}

// How far the darkness of a spine column's floor shadow (the sum of 255 - grey
// down the column) strays from the mean of its two neighbours, at worst. The
// darkness grows steadily toward the box's front corner; a fade that starts
// or ends a whole row further on makes it jump.
double FloorUnevenness(const Rendered& r, int spineWidth)
{
    std::vector<double> darkness;
    for (int x = static_cast<int>(r.layout.xL) + 1; x < r.layout.xL + spineWidth; ++x) {
        double sum = 0;
        for (int y = static_cast<int>(r.layout.cY); y < r.canvas.height(); ++y)
            sum += 255 - test::GreyAt(r.canvas, x, y);
        darkness.push_back(sum);
    }
    double worst = 0;
    for (std::size_t k = 1; k + 1 < darkness.size(); ++k)
        worst = std::max(worst, std::abs(darkness[k] - (darkness[k - 1] + darkness[k + 1]) / 2));
    return worst;
}

// The largest step in grey between side-by-side pixels left of the spine,
// where the bands and the fades below their tips lie.
int LargestSideStep(const Rendered& r)
{
    int worst = 0;
    for (int y = 0; y < r.canvas.height(); ++y)
        for (int x = 0; x + 1 < r.layout.xL; ++x)
            worst = std::max(worst, std::abs(test::GreyAt(r.canvas, x, y) - test::GreyAt(r.canvas, x + 1, y)));
    return worst;
}

struct ShadowCase {
    const char* name;
    int angle, length, intensity, spineWidth, spinePercent;
};

BoxParams ParamsOf(const ShadowCase& c)
{
    BoxParams p;
    p.shadowAngle = c.angle;
    p.shadowLength = c.length;
    p.shadowIntensity = c.intensity;
    p.leftWidth = c.spineWidth;
    p.leftPercent = c.spinePercent;
    return p;
}

class SmoothFloorShadow : public testing::TestWithParam<ShadowCase> {};

// The stair-step floor shadow jumps by whole fade rows from one column to
// the next; smooth mode's darkens evenly, bending only where the fade runs
// out at the box's front corner.
TEST_P(SmoothFloorShadow, ColumnsDarkenEvenly)
{
    constexpr double kMostUneven = 16;
    const ShadowCase& c = GetParam();
    EXPECT_GT(FloorUnevenness(Render(ParamsOf(c), false), c.spineWidth), 2 * kMostUneven) << "no steps to smooth";
    EXPECT_LE(FloorUnevenness(Render(ParamsOf(c), true), c.spineWidth), kMostUneven);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothFloorShadow,
                         testing::Values(ShadowCase{"defaults", 15, 25, 90, 20, 90},
                                         ShadowCase{"shallow_long", 5, 80, 255, 20, 90},
                                         ShadowCase{"wide_spine", 10, 150, 255, 60, 70},
                                         ShadowCase{"medium", 12, 50, 160, 20, 90},
                                         ShadowCase{"dark", 15, 40, 255, 30, 80}),
                         [](const auto& param) { return std::string(param.param.name); });

class SmoothTipFades : public testing::TestWithParam<ShadowCase> {};

// Below the band tips the stair-step fades start a whole row lower every few
// columns. Smooth mode's move down by the run's slope per column, so side by
// side they differ by at most that part of a fade's steepest row-to-row
// change (about 80 levels as it nears white) plus the bands' noise.
TEST_P(SmoothTipFades, NeighbouringColumnsShadeAlike)
{
    const ShadowCase& c = GetParam();
    const int allowed = 4 + static_cast<int>(std::ceil(80 * std::tan(c.angle * kDegToRad)));
    EXPECT_GT(LargestSideStep(Render(ParamsOf(c), false)), 2 * allowed) << "no steps to smooth";
    EXPECT_LE(LargestSideStep(Render(ParamsOf(c), true)), allowed);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothTipFades,
                         testing::Values(ShadowCase{"shallow_long", 5, 80, 255, 20, 90},
                                         ShadowCase{"low", 3, 120, 200, 20, 90},
                                         ShadowCase{"ten_degrees", 10, 60, 255, 20, 90}),
                         [](const auto& param) { return std::string(param.param.name); });

// Over a white background the floor shadow only darkens. Where the smooth
// spine's bottom edge covers a pixel in part, the shadow's blend reaches only
// the part below the edge, so the face's outline keeps its shades.
TEST(SmoothFloorShadow, LeavesTheFaceOutlineAsItIs)
{
    for (const ShadowCase& c : {ShadowCase{"defaults", 15, 25, 90, 20, 90}, ShadowCase{"dark", 15, 40, 255, 30, 80},
                                ShadowCase{"taller_far_edge", 10, 60, 200, 20, 115}}) {
        for (bool smooth : {false, true}) {
            BoxParams p = ParamsOf(c);
            const Rendered shaded = Render(p, smooth, Qt::black);
            p.useShadow = 0;
            const QImage plain = Render(p, smooth, Qt::black).canvas;
            int darkened = 0;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = static_cast<int>(shaded.layout.xL); x < shaded.layout.xL + c.spineWidth; ++x) {
                    const int with = test::GreyAt(shaded.canvas, x, y);
                    const int without = test::GreyAt(plain, x, y);
                    ASSERT_LE(with, without) << c.name << (smooth ? " smooth " : " exact ") << x << "," << y;
                    darkened += with < without;
                }
            EXPECT_GT(darkened, 0) << c.name << (smooth ? " smooth" : " exact");
        }
    }
}

// Any 32-bit shadow settings give a defined smooth render, the same twice:
// the unrounded edges may lie far off the canvas, be vertical or be NaN.
TEST(SmoothShadowExtremes, RenderRepeatably)
{
    struct Extreme {
        const char* name;
        std::function<void(BoxParams&)> change;
    };
    const Extreme extremes[] = {
        {"length_max", [](BoxParams& p) { p.shadowLength = INT_MAX; }},
        {"steep_and_long", [](BoxParams& p) { p.shadowAngle = 178; p.shadowLength = INT_MAX; }},
        {"right_angle", [](BoxParams& p) { p.shadowAngle = 90; p.shadowLength = 300; }},
        {"angle_max", [](BoxParams& p) { p.shadowAngle = INT_MAX; p.shadowLength = 300; }},
        {"negative_length", [](BoxParams& p) { p.shadowLength = -300; }},
        {"intensity_max", [](BoxParams& p) { p.shadowIntensity = INT_MAX; p.shadowAngle = 4; p.shadowLength = 200; }},
        {"intensity_min", [](BoxParams& p) { p.shadowIntensity = INT_MIN; p.shadowAngle = 4; p.shadowLength = 200; }},
        {"spine_taller_than_canvas", [](BoxParams& p) { p.totalHeight = 100000; p.leftPercent = -100; }},
        {"one_column_spine", [](BoxParams& p) { p.leftWidth = 1; p.shadowAngle = 5; p.shadowLength = 80; }},
    };
    for (const Extreme& e : extremes) {
        test::RenderFixture f;
        BoxParams p;
        e.change(p);
        const auto [first, second] = f.RenderBlackFacesTwice(p, true);
        EXPECT_EQ(second, first) << e.name;
        EXPECT_EQ(first.size(), QSize(300, 400)) << e.name;
    }
}

} // namespace
} // namespace pakuma
