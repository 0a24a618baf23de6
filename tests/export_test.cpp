/*
 * Checks saving of the rendered box picture: each case configures a RenderFixture with two pattern
 * faces, renders from the start, saves through the renderer and reloads the file as RGB32 to
 * compare it with the canvas. With the default settings the saved picture is 164 × 290 whatever
 * the canvas size, and columns or rows the canvas lacks come out white. A failed save returns
 * false and leaves any earlier file as it was.
 */
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::RenderFixture;

// Returns a null image when Save fails, so every comparison made against it fails too.
QImage SavedPicture(RenderFixture& f, const QString& name = QStringLiteral("box.png"))
{
    const QString path = f.dir.filePath(name);
    if (!f.renderer.Save(path))
        return {};
    return LoadImage(path).ToQImage().convertToFormat(QImage::Format_RGB32);
}

void Prepare(RenderFixture& f, const BoxParams& p, int w, int h)
{
    f.Configure(p, w, h);
    f.SetFaces(test::PatternImage(30, 40), test::PatternImage(70, 60));
    f.RenderFromStart();
}

TEST(Export, NothingToSaveBeforeTheFirstRender)
{
    QTemporaryDir dir;
    CBoxRenderer renderer;
    EXPECT_FALSE(renderer.Save(dir.filePath(QStringLiteral("box.png"))));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(Export, WritesTheBoxPictureRectangle)
{
    RenderFixture f;
    Prepare(f, BoxParams{}, 1000, 600);
    const QImage saved = SavedPicture(f);
    // The rectangle is centred: (1000 − 164) / 2 = 418 and (600 − 290) / 2 = 155.
    EXPECT_EQ(saved, f.CanvasImage().copy(418, 155, 164, 290));
    EXPECT_TRUE(f.sink.messages.isEmpty());
}

TEST(Export, NarrowCanvasWarnsAndFillsTheRestWhite)
{
    RenderFixture f;
    // A 150-column canvas leaves 14 of the 164 columns off it; the rectangle then starts at column
    // 0, yet still at row 155.
    Prepare(f, BoxParams{}, 150, 600);
    const QImage saved = SavedPicture(f);
    ASSERT_EQ(saved.size(), QSize(164, 290));
    EXPECT_EQ(f.sink.messages, QStringList{QStringLiteral("Only partial image will be saved!")});
    EXPECT_EQ(saved.copy(0, 0, 150, 290), f.CanvasImage().copy(0, 155, 150, 290));
    EXPECT_EQ(saved.copy(150, 0, 14, 290), test::SolidImage(14, 290, Qt::white));
}

TEST(Export, OnePixelShortIsNoWarning)
{
    RenderFixture f;
    // 163 columns miss only the last one, which is white and draws no warning.
    Prepare(f, BoxParams{}, 163, 600);
    const QImage saved = SavedPicture(f);
    ASSERT_EQ(saved.size(), QSize(164, 290));
    EXPECT_TRUE(f.sink.messages.isEmpty());
    EXPECT_EQ(saved.copy(163, 0, 1, 290), test::SolidImage(1, 290, Qt::white));
}

TEST(Export, LowCanvasWarnsToo)
{
    RenderFixture f;
    Prepare(f, BoxParams{}, 400, 200);
    EXPECT_EQ(SavedPicture(f).size(), QSize(164, 290));
    EXPECT_EQ(f.sink.messages.size(), 1);
}

TEST(Export, EffectsOffKeepTheFullSize)
{
    RenderFixture f;
    BoxParams p;
    p.useShadow = p.useReflection = 0;
    Prepare(f, p, 1000, 600);
    const QImage saved = SavedPicture(f);
    ASSERT_EQ(saved.size(), QSize(164, 290));
    // With the effects off, the 24 left columns and the 90 bottom rows hold only white.
    EXPECT_EQ(saved.copy(0, 0, 24, 290), test::SolidImage(24, 290, Qt::white));
    EXPECT_EQ(saved.copy(0, 200, 164, 90), test::SolidImage(164, 90, Qt::white));
}

TEST(Export, FailedSaveKeepsTheOldFile)
{
    RenderFixture f;
    BoxParams p;
    p.totalHeight = 70000; // too tall for JPEG
    Prepare(f, p, 300, 300);
    const QString path = f.dir.filePath(QStringLiteral("box.jpg"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier picture");
    old.close();
    EXPECT_FALSE(f.renderer.Save(path));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("earlier picture"));
    EXPECT_FALSE(f.renderer.Save(f.dir.filePath(QStringLiteral("box.webp"))));
}

} // namespace
} // namespace pakuma
