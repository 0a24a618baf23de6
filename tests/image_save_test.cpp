#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"
#include "platform/codecs/image_saver.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::MaxChannelDifference;

// Exactly 256 colours in smooth steps, so GIF keeps them all and JPEG
// stays close.
QImage SmoothPalette()
{
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(x * 16, y * 16, (x + y) * 8));
    return image;
}

struct RoundTrip {
    const char* file;
    int tolerance; // largest channel difference allowed after decoding
};

class SaveByExtension : public testing::TestWithParam<RoundTrip> {};

TEST_P(SaveByExtension, RoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(SaveImageFile(SmoothPalette(), path));
    const Image loaded = LoadImage(path);
    ASSERT_EQ(loaded.Width(), 16);
    ASSERT_EQ(loaded.Height(), 16);
    EXPECT_LE(MaxChannelDifference(loaded.ToQImage(), SmoothPalette()), GetParam().tolerance);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Formats, SaveByExtension,
                         testing::Values(RoundTrip{"a.bmp", 0}, RoundTrip{"a.DIB", 0}, RoundTrip{"a.png", 0},
                                         RoundTrip{"a.Png", 0}, RoundTrip{"a.gif", 0}, RoundTrip{"a.jpg", 16},
                                         RoundTrip{"a.JPEG", 16}, RoundTrip{"a.jpe", 16},
                                         RoundTrip{"a.jfif", 16}, RoundTrip{"archive.tar.bmp", 0}),
                         [](const testing::TestParamInfo<RoundTrip>& param) {
                             return test::ParamName(param.param.file);
                         });

TEST(SaveFormats, ChosenByTheLastDotOfTheName)
{
    EXPECT_EQ(FormatForPath(QStringLiteral("/x/box.Jpe")), ImageFormat::Jpeg);
    EXPECT_EQ(FormatForPath(QStringLiteral("/x.png/box.gif")), ImageFormat::Gif);
    for (const char* none : {"/x/box.tif", "/x/box.txt", "/x/box", "/x.png/box", "/x/box.png.bak", "/x/box."})
        EXPECT_FALSE(FormatForPath(QString::fromLatin1(none))) << none;
}

TEST(SaveFormats, UnknownExtensionsWriteNothing)
{
    QTemporaryDir dir;
    for (const char* name : {"box.tif", "box.txt", "box", "box.png.bak"})
        EXPECT_FALSE(SaveImageFile(SmoothPalette(), dir.filePath(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(SaveFormats, ManyColoursAreReducedForGif)
{
    QTemporaryDir dir;
    const QImage photo = test::PhotoLikeImage(120, 90);
    const QString path = dir.filePath(QStringLiteral("photo.gif"));
    ASSERT_TRUE(SaveImageFile(photo, path));
    const Image loaded = LoadImage(path);
    ASSERT_EQ(loaded.Width(), 120);
    // giflib's median cut on 5-bit colour cells: coarse, but never far off.
    EXPECT_LE(test::MeanChannelDifference(loaded.ToQImage(), photo), 14.0);
}

// Qt gives a new picture the density of the screen it is made on, and the
// command-line tool has no screen: the file must not depend on either, so
// that the window and the command line write the same bytes.
TEST(SaveFormats, FilesDoNotDependOnTheScreensDensity)
{
    QTemporaryDir dir;
    for (const char* ext : {"bmp", "jpg", "png", "gif"}) {
        std::string written[2];
        for (int i = 0; i < 2; ++i) {
            QImage picture = test::PhotoLikeImage(40, 30);
            picture.setDotsPerMeterX(i == 0 ? 3780 : 7559); // 96 and 192 dots per inch
            picture.setDotsPerMeterY(i == 0 ? 3780 : 7559);
            const QString path = dir.filePath(QStringLiteral("%1.%2").arg(i).arg(QLatin1String(ext)));
            ASSERT_TRUE(SaveImageFile(picture, path)) << ext;
            written[i] = test::ReadBytes(path);
        }
        EXPECT_EQ(written[0], written[1]) << ext;
    }
}

// A failing save of `picture` to `name` over an existing file.
void ExpectOldFileKept(const QString& name, const QImage& picture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    test::WriteBytes(path, "old picture");
    EXPECT_FALSE(SaveImageFile(picture, path));
    EXPECT_EQ(test::ReadBytes(path), "old picture");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

TEST(SaveFailure, EncoderFailingHalfwayKeepsTheOldFile)
{
    // Neither format can hold a side this long, so the encoder fails part way.
    ExpectOldFileKept(QStringLiteral("box.jpg"), test::SolidImage(4, 70000, Qt::red));
    ExpectOldFileKept(QStringLiteral("box.gif"), test::SolidImage(70000, 4, Qt::red));
}

TEST(SaveFailure, FullDiskKeepsTheOldFile)
{
    test::FileSizeLimit limit(100); // the encoder's output stops part way
    ExpectOldFileKept(QStringLiteral("box.bmp"), test::SolidImage(64, 64, Qt::blue));
}

TEST(SaveFailure, UnwritableFolder)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(SaveImageFile(SmoothPalette(), dir.filePath(QStringLiteral("not-a-folder/box.png"))));
    EXPECT_FALSE(SaveImageFile(SmoothPalette(), dir.filePath(QStringLiteral("missing/box.png"))));
}

} // namespace
} // namespace pakuma
