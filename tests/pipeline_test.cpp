/*
 * Drives CBoxRenderer through RenderFixture. The tests check how unreadable face images are
 * reported, and that a failure turns the shadow and reflection switches off until SetSwitches
 * turns them on again. They also check when a new canvas size and the reported box size take
 * effect. Messages collect in the fixture's sink, so tests compare them as an ordered list.
 */
#include "tests/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::RenderFixture;

bool ColumnAllWhite(const QImage& canvas, int x)
{
    for (int y = 0; y < canvas.height(); ++y)
        if (canvas.pixel(x, y) != qRgb(255, 255, 255))
            return false;
    return true;
}

// Overwrites the file with text, so it still exists but cannot be decoded. A failed ASSERT here
// returns only from this helper, not from the calling test.
void Spoil(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not an image");
}

TEST(Pipeline, SizeIsZeroBeforeTheFirstRender)
{
    CBoxRenderer renderer;
    EXPECT_EQ(renderer.GetSize(), QSize(0, 0));
}

TEST(Pipeline, UnreadableRightImageIsReportedOnceAndSwitchesStayOff)
{
    RenderFixture f;
    f.Configure(BoxParams{}, 600, 400);
    f.SetFaces(test::SolidImage(4, 4, Qt::black), test::SolidImage(4, 4, Qt::black));
    Spoil(f.rightPath);
    f.RenderFromStart();
    EXPECT_EQ(f.sink.messages, QStringList{QStringLiteral("Can't load the right image!")});
    const BoxLayout l = f.renderer.Layout();
    const QImage canvas = f.CanvasImage();
    // The 120 columns from xF, where the right face starts, stay white because the face that
    // failed to load is not drawn.
    for (std::int64_t x = l.xF; x < l.xF + 120; ++x)
        EXPECT_TRUE(ColumnAllWhite(canvas, static_cast<int>(x))) << x;
    EXPECT_EQ(canvas.pixel(static_cast<int>(l.xL), static_cast<int>(l.cY) + 100), qRgb(0, 0, 0));
    // Neither the shadow nor the reflection is drawn in this render.
    EXPECT_TRUE(ColumnAllWhite(canvas, static_cast<int>(l.cX)));
    EXPECT_EQ(canvas.pixel(static_cast<int>(l.xL), static_cast<int>(l.cY) + 200), qRgb(255, 255, 255));
    EXPECT_FALSE(f.renderer.ShadowEnabled());
    EXPECT_FALSE(f.renderer.ReflectionEnabled());

    // Mending the file brings the face back, but not the effects...
    f.SetFaces(test::SolidImage(4, 4, Qt::black), test::SolidImage(4, 4, Qt::black));
    // The message count stays at 1, so the successful load adds no message, while the switches
    // stay off from the earlier failure.
    f.renderer.Render();
    EXPECT_EQ(f.sink.messages.size(), 1);
    EXPECT_EQ(f.CanvasImage().pixel(static_cast<int>(l.xF), static_cast<int>(l.cY) + 100), qRgb(0, 0, 0));
    EXPECT_EQ(f.CanvasImage().pixel(static_cast<int>(l.xF), static_cast<int>(l.cY) + 200), qRgb(255, 255, 255));
    // ...until the owner sets the switches again.
    f.renderer.SetSwitches(true, true);
    f.renderer.Render();
    // With the switches on again, this pixel is grey rather than white.
    EXPECT_EQ(f.CanvasImage().pixel(static_cast<int>(l.xF), static_cast<int>(l.cY) + 199), qRgb(165, 165, 165));
}

TEST(Pipeline, BothFacesFailingReportRightThenLeft)
{
    RenderFixture f;
    f.Configure(BoxParams{}, 600, 400);
    f.renderer.SetImagePaths(f.dir.filePath(QStringLiteral("none-left.png")),
                             f.dir.filePath(QStringLiteral("none-right.png")));
    f.RenderFromStart();
    EXPECT_EQ(f.sink.messages, (QStringList{QStringLiteral("Can't load the right image!"),
                                            QStringLiteral("Can't load the left image!")}));
}

TEST(Pipeline, AFaceWithNoColumnOnTheCanvasGoesUnreported)
{
    RenderFixture f;
    // The canvas is narrower than the box, so cX is 0 and the right face at xF 44 has no column on
    // it. Only the left face's failure is reported.
    f.Configure(BoxParams{}, 30, 400); // the right face starts at x = 44
    f.renderer.SetImagePaths(f.dir.filePath(QStringLiteral("none-left.png")),
                             f.dir.filePath(QStringLiteral("none-right.png")));
    f.RenderFromStart();
    EXPECT_EQ(f.sink.messages, QStringList{QStringLiteral("Can't load the left image!")});
}

TEST(Pipeline, SwitchesOffKeepTheBoxSize)
{
    RenderFixture f;
    BoxParams p;
    p.useShadow = p.useReflection = 0;
    f.Configure(p, 600, 400);
    f.SetFaces(test::SolidImage(4, 4, Qt::black), test::SolidImage(4, 4, Qt::black));
    f.RenderFromStart();
    EXPECT_EQ(f.renderer.GetSize(), QSize(164, 290));
    EXPECT_TRUE(ColumnAllWhite(f.CanvasImage(), 0));
}

TEST(Pipeline, NewCanvasSizeTakesEffectAtTheNextRender)
{
    RenderFixture f;
    f.Configure(BoxParams{}, 600, 400);
    f.SetFaces(test::SolidImage(4, 4, Qt::black), test::SolidImage(4, 4, Qt::black));
    f.RenderFromStart();
    // SetSize only records the size. The canvas stays 600 wide until Render, after which cX is
    // (300 - 164) / 2 = 68.
    f.renderer.SetSize(300, 320);
    EXPECT_EQ(f.renderer.Canvas().Width(), 600);
    f.renderer.Render();
    EXPECT_EQ(f.renderer.Canvas().Width(), 300);
    EXPECT_EQ(f.renderer.Canvas().Height(), 320);
    EXPECT_EQ(f.renderer.Layout().cX, 68);
}

TEST(Pipeline, ZeroCanvasDrawsAndReportsNothing)
{
    RenderFixture f;
    f.Configure(BoxParams{}, 0, 0);
    f.SetFaces(test::SolidImage(4, 4, Qt::black), test::SolidImage(4, 4, Qt::black));
    f.RenderFromStart();
    EXPECT_TRUE(f.renderer.Canvas().IsNull());
    EXPECT_TRUE(f.sink.messages.isEmpty());
    // Unlike the fresh renderer in the first test, GetSize here gives the box size even though
    // nothing was drawn.
    EXPECT_EQ(f.renderer.GetSize(), QSize(164, 290));
}

} // namespace
} // namespace pakuma
