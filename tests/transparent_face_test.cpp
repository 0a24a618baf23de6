// A face's transparent pixels are drawn with the colour stored under them,
// whatever the format; a GIF whose first frame leaves part of its screen
// uncovered fills it with the transparent colour, or else the background
// colour of the screen's own colour table.
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

QImage Loaded(const QString& path) { return LoadImage(path).ToQImage().convertToFormat(QImage::Format_ARGB32); }

// The colour a box drawn with the face on both sides shows in the middle of
// its front.
QColor FrontColour(const QString& face)
{
    test::RenderFixture f;
    f.Configure(kDefaultParams, 300, 400);
    f.renderer.SetImagePaths(face, face);
    f.RenderFromStart();
    EXPECT_TRUE(f.sink.messages.isEmpty());
    const auto& layout = f.renderer.Layout();
    return QColor(f.CanvasImage().pixel(layout.xF + 1, layout.cY + 100));
}

// 8 x 8 grey 90, marked transparent by a tRNS chunk, under a top row of 200.
TEST(TransparentFacePixels, GreyPngKeepsTheGreyUnderItsTransparency)
{
    const QString path = QStringLiteral(PAKUMA_TEST_DATA "/grey-transparent.png");
    const QImage face = Loaded(path);
    ASSERT_EQ(face.size(), QSize(8, 8));
    EXPECT_EQ(face.pixel(3, 4), qRgba(90, 90, 90, 0));
    EXPECT_EQ(face.pixel(3, 0), qRgba(200, 200, 200, 255));
    EXPECT_EQ(FrontColour(path), QColor(90, 90, 90));
}

int WriteBuffer(GifFileType* gif, const GifByteType* bytes, int length)
{
    return static_cast<int>(static_cast<QBuffer*>(gif->UserData)->write(reinterpret_cast<const char*>(bytes), length));
}

// A 4 x 2 screen whose table is red and green (the background, index 1),
// and a 2 x 2 first frame at its left of index 0 in a table of its own,
// blue and white; index 1 transparent when asked.
QByteArray SmallFrameGif(bool transparent)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int error = 0;
    GifFileType* gif = EGifOpen(&buffer, WriteBuffer, &error);
    const GifColorType screenColours[] = {{255, 0, 0}, {0, 255, 0}};
    const GifColorType frameColours[] = {{0, 0, 255}, {255, 255, 255}};
    ColorMapObject* screen = GifMakeMapObject(2, screenColours);
    ColorMapObject* own = GifMakeMapObject(2, frameColours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 2, 8, 1, screen);
    if (transparent) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, 1};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
    }
    EGifPutImageDesc(gif, 0, 0, 2, 2, false, own);
    GifPixelType row[2] = {0, 0};
    EGifPutLine(gif, row, 2);
    EGifPutLine(gif, row, 2);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(screen);
    GifFreeMapObject(own);
    return bytes;
}

TEST(TransparentFacePixels, GifScreenOutsideTheFirstFrame)
{
    const QTemporaryDir dir;
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        const QString path = dir.filePath(transparent ? QStringLiteral("t.gif") : QStringLiteral("o.gif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SmallFrameGif(transparent));
        file.close();
        const QImage face = Loaded(path);
        ASSERT_EQ(face.size(), QSize(4, 2));
        EXPECT_EQ(face.pixel(1, 1), qRgb(0, 0, 255));
        // Transparent: the frame's transparent entry, white, with no alpha.
        EXPECT_EQ(face.pixel(3, 1), transparent ? qRgba(255, 255, 255, 0) : qRgb(0, 255, 0));
    }
}

} // namespace
} // namespace pakuma
