/*
 * Checks where CBoxRenderer places the box picture on its canvas, how it derives the shadow angle
 * and how percentages truncate. Each parameterised case builds BoxParams and applies them to a
 * fresh renderer. It then sets the canvas size and reads Layout() without rendering, and compares
 * every field with the expected numbers.
 */
#include "render/apply_params.h"
#include "render/box_layout.h"
#include "render/wide_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pakuma {
namespace {

struct LayoutCase {
    const char* name;
    BoxParams params;
    int canvasW, canvasH;
    std::int64_t dx, boxW, boxH, cX, cY, xL, xF, dL, dR;
};

// Starts from default BoxParams, so each case states only the fields it changes.
BoxParams With(void (*change)(BoxParams&))
{
    BoxParams p;
    change(p);
    return p;
}

BoxLayout LayoutOf(const BoxParams& p, int w, int h)
{
    CBoxRenderer renderer;
    ApplyParams(renderer, p);
    renderer.SetSize(w, h);
    return renderer.Layout();
}

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, PlacesTheBoxPicture)
{
    const LayoutCase& c = GetParam();
    const BoxLayout l = LayoutOf(c.params, c.canvasW, c.canvasH);
    EXPECT_EQ(l.dx, c.dx);
    EXPECT_EQ(l.boxW, c.boxW);
    EXPECT_EQ(l.boxH, c.boxH);
    EXPECT_EQ(l.cX, c.cX);
    EXPECT_EQ(l.cY, c.cY);
    EXPECT_EQ(l.xL, c.xL);
    EXPECT_EQ(l.xF, c.xF);
    EXPECT_EQ(l.dL, c.dL);
    EXPECT_EQ(l.dR, c.dR);
}

// With defaults the box is 164 by 290 and xL is cX plus 24. At 1000 by 600 the surplus of 836 and
// 310 halves to cX 418 and cY 155. A surplus of 1 halves to 0, and a canvas narrower than the box
// also gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    testing::Values(
        LayoutCase{"defaults_no_canvas", {}, 0, 0, 24, 164, 290, 0, 0, 24, 44, 10, 15},
        LayoutCase{"defaults_1000x600", {}, 1000, 600, 24, 164, 290, 418, 155, 442, 462, 10, 15},
        // An odd surplus puts the extra pixel on the right.
        LayoutCase{"one_spare_column", {}, 165, 291, 24, 164, 290, 0, 0, 24, 44, 10, 15},
        LayoutCase{"three_spare_columns", {}, 167, 293, 24, 164, 290, 1, 1, 25, 45, 10, 15},
        LayoutCase{"narrow_canvas", {}, 150, 100, 24, 164, 290, 0, 0, 24, 44, 10, 15},
        LayoutCase{"full_percentages", With([](BoxParams& p) { p.leftPercent = p.rightPercent = 100; }), 0, 0,
                   24, 164, 290, 0, 0, 24, 44, 0, 0},
        // Angle 0: the run lies flat and is as long as the shadow.
        LayoutCase{"flat_run", With([](BoxParams& p) { p.shadowAngle = 0; }), 0, 0, 25, 165, 290, 0, 0, 25, 45,
                   10, 15}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// Angle 1 and angle 0 both give theta 0, so the angle is halved by integer division before it is
// turned into radians.
TEST(LayoutRules, HalfTheAngleByIntegerDivision)
{
    BoxParams one, zero;
    one.shadowAngle = 1;
    zero.shadowAngle = 0;
    EXPECT_EQ(LayoutOf(one, 0, 0).theta, 0.0);
    EXPECT_EQ(LayoutOf(zero, 0, 0).theta, 0.0);
    // The program's own degree factor, 3.1415926 / 180, not the exact one.
    EXPECT_DOUBLE_EQ(LayoutOf(BoxParams{}, 0, 0).theta, 7 * 0.017453292222222222);
    EXPECT_NEAR(std::tan(LayoutOf(BoxParams{}, 0, 0).theta), 0.12278, 1e-5);
}

// 205 times 90 is 18450, and dividing by 100 gives 184 rather than 185. Likewise -5 times 90 is
// -450, which gives -4.
TEST(LayoutRules, PercentagesTruncate)
{
    EXPECT_EQ(PercentOf(205, 90), 184);
    EXPECT_EQ(PercentOf(200, 85), 170);
    EXPECT_EQ(PercentOf(-5, 90), -4); // toward zero
    EXPECT_EQ(PercentOf(2147483647, 100), 2147483647);
    EXPECT_EQ(PercentOf(2147483647, 2147483647), 2147483647); // saturates instead of wrapping
    EXPECT_EQ(PercentOf(-2147483647 - 1, 2147483647), -2147483647 - 1);
}

} // namespace
} // namespace pakuma
