#include "render/view3d/view3d_settings.h"
#include "tests/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pakuma {
namespace {

struct ProblemCase {
    const char* name;
    View3DSettings settings;
    const char* named; // the setting the message names; empty: accepted
};

View3DSettings With(double turn, double tilt, double distance, int shading = 0,
                    std::optional<BoxProportions> box = std::nullopt)
{
    View3DSettings s;
    s.turn = turn;
    s.tilt = tilt;
    s.distance = distance;
    s.shading = shading;
    s.box = box;
    return s;
}

class View3DSettingsCheck : public testing::TestWithParam<ProblemCase> {};

TEST_P(View3DSettingsCheck, RefusesOutOfRangeNamingTheSetting)
{
    const auto problem = View3DProblem(GetParam().settings);
    if (*GetParam().named == '\0') {
        EXPECT_FALSE(problem) << problem->toStdString();
        return;
    }
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->startsWith(QLatin1String(GetParam().named))) << problem->toStdString();
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, View3DSettingsCheck,
    testing::Values(ProblemCase{"ends", With(90, 60, 1.5, 100), ""}, ProblemCase{"other_ends", With(0, -30, 1000, 0), ""},
                    ProblemCase{"turn_over", With(90.5, 0, 4), "turn"}, ProblemCase{"turn_under", With(-1, 0, 4), "turn"},
                    ProblemCase{"turn_nan", With(kNaN, 0, 4), "turn"}, ProblemCase{"tilt_over", With(0, 61, 4), "tilt"},
                    ProblemCase{"tilt_under", With(0, -31, 4), "tilt"}, ProblemCase{"distance_near", With(0, 0, 1.4), "distance"},
                    ProblemCase{"distance_inf", With(0, 0, INFINITY), "distance"},
                    ProblemCase{"shading", With(0, 0, 4, 101), "shading"},
                    ProblemCase{"box_long", With(0, 0, 4, 0, BoxProportions{1000, 1, 1}), "box"},
                    ProblemCase{"box_tall", With(0, 0, 4, 0, BoxProportions{1, 1000, 1}), "box"},
                    ProblemCase{"box_zero", With(0, 0, 4, 0, BoxProportions{1, 0, 1}), "box"},
                    ProblemCase{"box_100", With(0, 0, 4, 0, BoxProportions{100, 1, 1}), ""}),
    [](const testing::TestParamInfo<ProblemCase>& param) { return std::string(param.param.name); });

TEST(View3DSettingsCheck, ParsesBoxProportions)
{
    EXPECT_EQ(ParseBoxProportions(QStringLiteral("19:23:5")), (BoxProportions{19, 23, 5}));
    EXPECT_EQ(ParseBoxProportions(QStringLiteral("1.5:2:0.25")), (BoxProportions{1.5, 2, 0.25}));
    for (const char* bad : {"19:23", "19:23:5:1", "a:1:1", "0:1:1", "-1:1:1", "inf:1:1", ""})
        EXPECT_FALSE(ParseBoxProportions(QString::fromLatin1(bad))) << bad;
}

// A 3D render of solid faces with the given settings.
struct View3DRender {
    explicit View3DRender(View3DSettings view, BoxParams params = {}, bool smooth = false,
                          QColor front = Qt::black, QColor spine = Qt::black)
    {
        f.Configure(params, 400, 500);
        f.renderer.SetRenderOptions({.smooth = smooth});
        f.SetFaces(test::SolidImage(30, 200, spine), test::SolidImage(150, 200, front));
        f.renderer.SetView3D(std::move(view));
        f.RenderFromStart();
        canvas = f.CanvasImage();
    }
    test::RenderFixture f;
    QImage canvas;
};

// Seen face on from the box's mid height, the reflection fades as the
// classic one does: j rows below the floor, black lightens to
// lo + (255 - lo) / Lr * j with lo = 255 - Ir.
TEST(View3DReflection, FadesAsTheClassicReflection)
{
    BoxParams params;
    params.useShadow = 0;
    View3DRender r(With(0, 0, 4), params);
    const QImage& c = r.canvas;
    const int x = c.width() / 2;
    int bottom = -1; // the first row below the front
    for (int y = 0; y < c.height() && bottom < 0; ++y)
        if (y > 0 && c.pixel(x, y - 1) == qRgb(0, 0, 0) && c.pixel(x, y) != qRgb(0, 0, 0))
            bottom = y;
    ASSERT_GT(bottom, 0);
    for (const int j : {0, 10, 45, 80}) {
        const double expected = 165 + (255.0 - 165) / params.reflectionLength * (j + 0.5);
        EXPECT_NEAR(test::GreyAt(c, x, bottom + j), expected, 2.0) << j;
    }
    EXPECT_EQ(test::GreyAt(c, x, bottom + params.reflectionLength + 2), 255);
    r.f.renderer.SetSwitches(false, false);
    r.f.RenderFromStart();
    EXPECT_EQ(test::GreyAt(r.f.CanvasImage(), x, bottom + 10), 255);
}

// The spine darkens and the top lightens by their angle to the light, at
// most by the shading's percentage; 0 leaves every face as drawn.
TEST(View3DShading, DarkensTheSpineAndLightensTheTop)
{
    const QColor grey(100, 100, 100);
    BoxParams params;
    params.useShadow = params.useReflection = 0;
    const auto spineAndTop = [&](int shading) {
        View3DRender r(With(45, 30, 4, shading, BoxProportions{1, 1, 1}), params, false, grey, grey);
        // The spine left of the middle, the top above it.
        const int mid = r.canvas.width() / 2;
        int top = 0;
        while (r.canvas.pixel(mid, top) == qRgb(255, 255, 255))
            ++top;
        return std::pair{r.canvas.pixel(mid - 40, r.canvas.height() / 2), r.canvas.pixel(mid, top + 5)};
    };
    const auto [spine0, top0] = spineAndTop(0);
    EXPECT_EQ(spine0, grey.rgb());
    EXPECT_EQ(top0, grey.rgb());
    const auto [spine, top] = spineAndTop(50);
    EXPECT_NEAR(qRed(spine), 100 * (1 - 0.5 * 0.5), 1); // the spine takes half the light the front does
    EXPECT_NEAR(qRed(top), 100 + 155 * 0.5 * 0.25, 1);  // the top a quarter more
}

// The shadow lies on the floor behind and left of the box, at its darkest
// next to it, and goes with its switch.
TEST(View3DShadow, LiesLeftOfTheBoxOnTheFloor)
{
    BoxParams params;
    params.useReflection = 0;
    params.shadowLength = 120;
    params.shadowAngle = 0;
    View3DRender on(With(30, 30, 4), params);
    int darkest = 255;
    for (int y = 0; y < on.canvas.height(); ++y)
        for (int x = 0; x < on.canvas.width(); ++x)
            if (const int g = test::GreyAt(on.canvas, x, y); g > 0)
                darkest = std::min(darkest, g);
    EXPECT_GE(darkest, 255 - params.shadowIntensity);
    EXPECT_LT(darkest, 255 - params.shadowIntensity + 10);
    params.useShadow = 0;
    View3DRender off(With(30, 30, 4), params);
    for (int y = 0; y < off.canvas.height(); ++y)
        for (int x = 0; x < off.canvas.width(); ++x)
            ASSERT_TRUE(test::GreyAt(off.canvas, x, y) == 0 || test::GreyAt(off.canvas, x, y) == 255) << x << "," << y;
}

// The transparent picture composited over white is the picture, and a
// saved file is the box picture's size, as in the classic view.
TEST(View3DOutput, TransparentAndSavedLikeTheClassicView)
{
    for (const bool smooth : {false, true}) {
        View3DRender r(With(35, 20, 3, 40), {}, smooth, QColor(200, 60, 30), QColor(20, 90, 200));
        EXPECT_LE(test::MaxChannelDifference(test::OverWhite(r.f.renderer.TransparentCanvas()), r.canvas), 1);
        const QString path = r.f.dir.filePath(QStringLiteral("box.png"));
        ASSERT_TRUE(r.f.renderer.Save(path));
        EXPECT_EQ(QImage(path).size(), r.f.renderer.GetSize());
        EXPECT_GT(r.f.renderer.GetSize().height(), 200);
    }
}

// A camera inside the box, settings out of range, or a face that fails to
// load: the render says why and draws nothing.
TEST(View3DRefusal, NamesTheSettingAndDrawsNothing)
{
    BoxParams params;
    View3DRender inside(With(45, 0, 1.5, 0, BoxProportions{100, 1, 1}), params);
    ASSERT_EQ(inside.f.sink.messages.size(), 1);
    EXPECT_TRUE(inside.f.sink.messages[0].startsWith(QLatin1String("distance"))) << inside.f.sink.messages[0].toStdString();
    View3DRender turned(With(120, 0, 4), params);
    ASSERT_EQ(turned.f.sink.messages.size(), 1);
    EXPECT_TRUE(turned.f.sink.messages[0].startsWith(QLatin1String("turn")));
    for (const QImage* c : {&inside.canvas, &turned.canvas})
        EXPECT_EQ(*c, test::SolidImage(400, 500, Qt::white).convertToFormat(c->format()));
}

} // namespace
} // namespace pakuma
