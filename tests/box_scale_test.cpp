#include "render/box_scale.h"

#include <gtest/gtest.h>

namespace pakuma {
namespace {

TEST(ScaleLengths, MultipliesOnlyTheLengths)
{
    const BoxParams p = ScaleLengths(kDefaultParams, 2.0);
    EXPECT_EQ(p, (BoxParams{400, 90, 85, 40, 240, 50, 15, 90, 180, 90, 1, 1}));
}

struct ScaleCase {
    const char* name;
    std::int32_t length;
    double factor;
    std::int32_t scaled;
};

class ScaleOneLength : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleOneLength, RoundsToTheNearestPixel)
{
    BoxParams p;
    p.rightWidth = GetParam().length;
    EXPECT_EQ(ScaleLengths(p, GetParam().factor).rightWidth, GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleOneLength,
    testing::Values(ScaleCase{"half_up", 25, 1.5, 38}, ScaleCase{"down", 25, 1.3, 33},
                    ScaleCase{"shrink", 120, 0.25, 30}, ScaleCase{"tiny_stays_one", 5, 0.01, 1},
                    ScaleCase{"negative", -10, 1.5, -15}, ScaleCase{"zero", 0, 3.0, 0},
                    ScaleCase{"saturates", 2000000000, 4.0, 2147483647}),
    [](const testing::TestParamInfo<ScaleCase>& param) { return std::string(param.param.name); });

struct FitCase {
    const char* name;
    BoxParams params;
    int width, height;
};

class FitFactorCases : public testing::TestWithParam<FitCase> {};

// The largest fitting factor: its box fits, and any larger one changes some
// length so that the box no longer fits.
TEST_P(FitFactorCases, IsTheLargestThatFits)
{
    const FitCase& c = GetParam();
    const QSize within(c.width, c.height);
    const std::optional<double> factor = FitFactor(c.params, within);
    ASSERT_TRUE(factor);
    EXPECT_TRUE(FitsWithin(ScaleLengths(c.params, *factor), within));
    EXPECT_FALSE(FitsWithin(ScaleLengths(c.params, *factor * (1 + 1e-9)), within));
    const QSize size = BoxPictureSize(ScaleLengths(c.params, *factor));
    // A length rounds by half a pixel, so the box comes within a few pixels
    // of one side.
    EXPECT_TRUE(size.width() >= c.width - 3 || size.height() >= c.height - 2)
        << size.width() << " x " << size.height();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitFactorCases,
    testing::Values(FitCase{"square", kDefaultParams, 512, 512}, FitCase{"wide", kDefaultParams, 2000, 300},
                    FitCase{"tall", kDefaultParams, 100, 900}, FitCase{"same", kDefaultParams, 164, 290},
                    FitCase{"small", kDefaultParams, 20, 20},
                    FitCase{"no_shadow_run", BoxParams{300, 100, 100, 10, 200, 5, 180, 0, 5, 0, 0, 0}, 640, 480}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(FitFactor, SameSizeKeepsTheSettings)
{
    const std::optional<double> factor = FitFactor(kDefaultParams, QSize(164, 290));
    ASSERT_TRUE(factor);
    EXPECT_EQ(ScaleLengths(kDefaultParams, *factor), kDefaultParams);
}

TEST(FitFactor, TooSmallForTheSmallestBox)
{
    // Every length at least one pixel, and a one-pixel shadow runs less
    // than a column: a 2 x 2 box at the least.
    EXPECT_FALSE(FitFactor(kDefaultParams, QSize(1, 50)));
    EXPECT_FALSE(FitFactor(kDefaultParams, QSize(50, 1)));
    EXPECT_EQ(BoxPictureSize(ScaleLengths(kDefaultParams, *FitFactor(kDefaultParams, QSize(2, 2)))), QSize(2, 2));
}

} // namespace
} // namespace pakuma
