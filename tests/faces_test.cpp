#include "bench/whole_stretch_renderer.h"
#include "tests/fixtures.h"

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::RenderFixture;

BoxParams FacesOnly()
{
    BoxParams p;
    p.useShadow = p.useReflection = 0;
    return p;
}

struct ColumnRun {
    int top = -1;
    int height = 0;
};

// The black run of one canvas column.
ColumnRun BlackRun(const QImage& canvas, int x)
{
    ColumnRun run;
    for (int y = 0; y < canvas.height(); ++y) {
        if (canvas.pixel(x, y) == qRgb(0, 0, 0)) {
            if (run.top < 0)
                run.top = y;
            ++run.height;
        }
    }
    return run;
}

TEST(Faces, ColumnHeightsAtTheDefaults)
{
    RenderFixture f;
    f.Configure(FacesOnly(), 1000, 600);
    f.SetFaces(test::SolidImage(30, 50, Qt::black), test::SolidImage(60, 40, Qt::black));
    f.RenderFromStart();
    const QImage canvas = f.CanvasImage();
    struct Column { int x, top, height; };
    for (const Column c : {Column{462, 155, 200}, Column{581, 169, 172}, Column{442, 165, 180},
                           Column{461, 155, 200}}) {
        const ColumnRun run = BlackRun(canvas, c.x);
        EXPECT_EQ(run.top, c.top) << "x " << c.x;
        EXPECT_EQ(run.height, c.height) << "x " << c.x;
    }
    EXPECT_EQ(BlackRun(canvas, 441).height, 0);
    EXPECT_EQ(BlackRun(canvas, 582).height, 0);
    // Equal steps of x give equal steps of height: never rising away from the front edge.
    for (int x = 463; x <= 581; ++x)
        EXPECT_LE(BlackRun(canvas, x).height, BlackRun(canvas, x - 1).height);
    for (int x = 443; x <= 461; ++x)
        EXPECT_GE(BlackRun(canvas, x).height, BlackRun(canvas, x - 1).height);
    EXPECT_TRUE(f.sink.messages.isEmpty());
    EXPECT_EQ(f.renderer.GetSize(), QSize(164, 290));
}

TEST(Faces, FullPercentagesGiveRectangles)
{
    RenderFixture f;
    BoxParams p = FacesOnly();
    p.leftPercent = p.rightPercent = 100;
    f.Configure(p, 400, 400);
    f.SetFaces(test::SolidImage(5, 5, Qt::black), test::SolidImage(5, 5, Qt::black));
    f.RenderFromStart();
    const BoxLayout l = f.renderer.Layout();
    for (int x = static_cast<int>(l.xL); x < l.xF + 120; ++x)
        EXPECT_EQ(BlackRun(f.CanvasImage(), x).height, 200) << x;
}

TEST(Faces, ColumnsEqualTheWholeImageStretchedPerColumn)
{
    QTemporaryDir dir;
    const QString left = test::WriteImage(dir, QStringLiteral("l.png"), test::PatternImage(41, 97));
    const QString right = test::WriteImage(dir, QStringLiteral("r.png"), test::PatternImage(300, 170));
    struct Case { int totalHeight, leftPercent, rightPercent, leftWidth, rightWidth, shadowLength, canvasW, canvasH; };
    for (const Case c : {Case{200, 90, 85, 20, 120, 25, 500, 400}, Case{350, 90, 85, 60, 250, 25, 300, 250},
                         Case{40, 90, 85, 7, 9, 25, 100, 100},
                         // Columns taller than the canvas, cut at its height on the scratch surface.
                         Case{200, 150, 85, 20, 120, 25, 164, 290}, Case{200, 300, -200, 20, 120, 25, 164, 290},
                         Case{200, 400, 400, 40, 300, 25, 500, 300},
                         // The right face starts left of the canvas; its columns past the
                         // scratch surface's width are cut.
                         Case{200, 90, 130, 20, 300, -71, 100, 290}}) {
        BoxParams p = FacesOnly();
        p.totalHeight = c.totalHeight;
        p.leftPercent = c.leftPercent;
        p.rightPercent = c.rightPercent;
        p.leftWidth = c.leftWidth;
        p.rightWidth = c.rightWidth;
        p.shadowLength = c.shadowLength;
        CBoxRenderer direct;
        WholeStretchRenderer reference;
        for (CBoxRenderer* r : {&direct, static_cast<CBoxRenderer*>(&reference)}) {
            ApplyParams(*r, p);
            r->SetImagePaths(left, right);
            r->SetSize(c.canvasW, c.canvasH);
            r->Render();
        }
        EXPECT_EQ(direct.Canvas().Image(), reference.Canvas().Image())
            << c.totalHeight << " " << c.leftPercent << " " << c.rightPercent << " " << c.canvasW;
    }
}

// A stretched column is cut at the scratch surface's height, the canvas's:
// with the top above row 0, its rows from the canvas height on never land.
TEST(Faces, StretchedRowsBeyondTheCanvasHeightStayWhite)
{
    RenderFixture f;
    BoxParams p = FacesOnly();
    p.leftPercent = 150;
    f.Configure(p, 164, 290); // the box picture's size
    f.SetFaces(test::SolidImage(5, 5, Qt::black), test::SolidImage(5, 5, Qt::black));
    f.RenderFromStart();
    const QImage canvas = f.CanvasImage();
    // The far spine column is 300 rows tall from row -50: rows -50..239 of
    // the canvas come from stretch rows 0..289, rows 240..249 would not.
    const int x = static_cast<int>(f.renderer.Layout().xL);
    EXPECT_EQ(BlackRun(canvas, x).top, 0);
    EXPECT_EQ(BlackRun(canvas, x).height, 240);
    for (int y = 240; y < 290; ++y)
        EXPECT_EQ(canvas.pixel(x, y), qRgb(255, 255, 255)) << y;
    // Next to the front edge the column is 204 tall from row -2 and fits.
    EXPECT_EQ(BlackRun(canvas, x + 19).height, 202);
}

TEST(Faces, NarrowCanvasCutsTheBoxAtItsRightEdge)
{
    RenderFixture f;
    f.Configure(FacesOnly(), 150, 400);
    f.SetFaces(test::SolidImage(5, 5, Qt::black), test::SolidImage(5, 5, Qt::black));
    f.RenderFromStart();
    const BoxLayout l = f.renderer.Layout();
    EXPECT_EQ(l.cX, 0);
    EXPECT_EQ(l.xL, 24); // the shadow run starts at x = 0
    EXPECT_GT(BlackRun(f.CanvasImage(), 149).height, 0);
    EXPECT_EQ(BlackRun(f.CanvasImage(), 23).height, 0);
    EXPECT_TRUE(f.sink.messages.isEmpty());
}

} // namespace
} // namespace pakuma
