/*
 * Renders a box without a shadow through RenderFixture and reads the canvas below the faces to
 * check the reflection. The parameterised cases fix how intensity, length and distance set each
 * row's colour. The last test expects both faces to reflect alike from their own bottom rows, with
 * no gap and no repeated face row.
 */
#include "tests/fixtures.h"

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::RenderFixture;

struct ReflectionCase {
    const char* name;
    QColor face;
    int intensity;
    int length;
    int j;           // rows below the face's bottom row
    QColor expected;
};

class Reflection : public testing::TestWithParam<ReflectionCase> {};

// Reads the right face's front column, whose bottom row is the box's.
TEST_P(Reflection, LightensWithDistance)
{
    const ReflectionCase& c = GetParam();
    RenderFixture f;
    BoxParams p;
    p.useShadow = 0;
    p.reflectionIntensity = c.intensity;
    p.reflectionLength = c.length;
    f.Configure(p, 1000, 800);
    f.SetFaces(test::SolidImage(4, 4, c.face), test::SolidImage(4, 4, c.face));
    f.RenderFromStart();
    const BoxLayout l = f.renderer.Layout();
    const int x = static_cast<int>(l.xF);
    // The cases treat cY + 199 in the front column as j = 0, a row that already holds reflection.
    const int yb = static_cast<int>(l.cY) + 199;
    EXPECT_EQ(QColor(f.CanvasImage().pixel(x, yb + c.j)), c.expected);
}

// The cases fit the face faded over white at a weight of intensity / 255 * (1 - j / length). Black
// at 90 gives 255 - 90 = 165 on the first row and 255 - 45 = 210 at j = 45. At 255 and j = 89 it
// gives 255 - 255 / 90, about 252. At j = length, or below the mirrored face's height, the canvas
// stays white.
INSTANTIATE_TEST_SUITE_P(
    Values, Reflection,
    testing::Values(ReflectionCase{"black_first_row", Qt::black, 90, 90, 0, QColor(165, 165, 165)},
                    ReflectionCase{"black_halfway", Qt::black, 90, 90, 45, QColor(210, 210, 210)},
                    ReflectionCase{"red_first_row", QColor(255, 0, 0), 90, 90, 0, QColor(255, 165, 165)},
                    ReflectionCase{"full_intensity_keeps_the_face", QColor(10, 100, 200), 255, 90, 0,
                                   QColor(10, 100, 200)},
                    ReflectionCase{"full_intensity_last_row", Qt::black, 255, 90, 89, QColor(252, 252, 252)},
                    ReflectionCase{"zero_intensity_is_white", QColor(10, 100, 200), 0, 90, 0, Qt::white},
                    ReflectionCase{"zero_intensity_far_row", QColor(10, 100, 200), 0, 90, 60, Qt::white},
                    ReflectionCase{"beyond_the_mirrored_top", Qt::black, 90, 300, 250, Qt::white},
                    ReflectionCase{"below_the_reflection", Qt::black, 90, 90, 90, Qt::white}),
    [](const testing::TestParamInfo<ReflectionCase>& param) { return std::string(param.param.name); });

TEST(ReflectionShape, BothFacesReflectAlikeFromTheirOwnBottomRow)
{
    RenderFixture f;
    BoxParams p;
    p.useShadow = 0;
    f.Configure(p, 1000, 600);
    f.SetFaces(test::SolidImage(4, 4, QColor(30, 60, 90)), test::SolidImage(4, 4, QColor(30, 60, 90)));
    f.RenderFromStart();
    const QImage canvas = f.CanvasImage();
    const BoxLayout l = f.renderer.Layout();
    struct Column { std::int64_t x, bottom; };
    // The right face's far column and the left face's outer column start their compared rows 14
    // and 10 rows above cY + 200, since perspective sets their bottoms at different heights.
    const Column right{l.xF + 119, l.cY + 200 - 14 - 1};
    const Column left{l.xL, l.cY + 200 - 10 - 1};
    for (int j = 0; j < 90; ++j) {
        EXPECT_EQ(canvas.pixel(right.x, right.bottom + j), canvas.pixel(left.x, left.bottom + j)) << j;
        EXPECT_NE(canvas.pixel(right.x, right.bottom + j), qRgb(30, 60, 90)) << "no gap, no plain face row";
    }
    // The row just above the first compared one is still the plain face colour, so the reflection
    // starts right below it.
    EXPECT_EQ(canvas.pixel(right.x, right.bottom - 1), qRgb(30, 60, 90));
}

} // namespace
} // namespace pakuma
