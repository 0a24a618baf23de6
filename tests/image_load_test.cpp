#include "platform/codecs/gif_encoder.h"
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace pakuma {
namespace {

using test::MaxChannelDifference;
using test::PatternImage;

QImage SmoothImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(40 + x * 3, 200 - y * 4, 90 + x + y));
    return image;
}

QImage Decoded(const Image& image) { return image.ToQImage().convertToFormat(QImage::Format_RGB32); }

struct LoadCase {
    const char* name;     // file name; its extension picks the writer
    std::function<QImage(const QImage&)> prepare; // turns the pattern into what is stored
    int tolerance;        // 0 for lossless formats
    bool progressive = false;
    bool smooth = false; // lossy codecs get a picture without fine detail
};

class ImageLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ImageLoad, DecodesWhatWasStored)
{
    const LoadCase& c = GetParam();
    QTemporaryDir dir;
    const QImage stored = c.prepare(c.smooth ? SmoothImage(37, 23) : PatternImage(37, 23));
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    if (path.endsWith(u".gif")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(EncodeGif(stored, file));
    } else {
        QImageWriter writer(path);
        writer.setProgressiveScanWrite(c.progressive);
        ASSERT_TRUE(writer.write(stored));
    }
    const Image loaded = LoadImage(path);
    ASSERT_FALSE(loaded.IsEmpty());
    ASSERT_EQ(loaded.Width(), 37);
    ASSERT_EQ(loaded.Height(), 23);
    // Alpha plays no part: compare the colour channels only.
    QImage expected = stored.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            expected.setPixel(x, y, expected.pixel(x, y) | 0xFF000000u);
    EXPECT_LE(MaxChannelDifference(Decoded(loaded), expected), c.tolerance);
}

QImage Same(const QImage& i) { return i; }
QImage Palette(const QImage& i) { return i.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither); }
QImage GreyLevels(const QImage& i) { return i.convertToFormat(QImage::Format_Grayscale8); }
QImage Deep(const QImage& i) { return i.convertToFormat(QImage::Format_RGBA64); }
QImage SeeThrough(const QImage& i)
{
    QImage out = i.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, (out.pixel(x, y) & 0xFFFFFFu) | (static_cast<QRgb>((x * 40) & 0xFF) << 24));
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ImageLoad,
    testing::Values(LoadCase{"plain.bmp", Same, 0}, LoadCase{"plain.png", Same, 0},
                    LoadCase{"palette.png", Palette, 0}, LoadCase{"grey.png", GreyLevels, 0},
                    LoadCase{"sixteen-bit.png", Deep, 0}, LoadCase{"alpha.png", SeeThrough, 0},
                    LoadCase{"baseline.jpg", Same, 12, false, true},
                    LoadCase{"progressive.jpg", Same, 12, true, true}, LoadCase{"grey.jpg", GreyLevels, 12, false, true}, LoadCase{"first-frame.gif", Palette, 0}),
    [](const testing::TestParamInfo<LoadCase>& param) { return test::ParamName(param.param.name); });

TEST(ImageLoadFixtures, CmykJpegInterlacedPngAndAnimatedGif)
{
    // Adobe's inverted inks with no profile, printed by the standard coated
    // one: the colour Pillow's conversion with that profile gives.
    const Image cmyk = LoadImage(QStringLiteral(PAKUMA_TEST_DATA "/cmyk.jpg"));
    ASSERT_FALSE(cmyk.IsEmpty());
    EXPECT_LE(MaxChannelDifference(Decoded(cmyk), test::SolidImage(8, 6, QColor(196, 78, 52))), 3);

    const Image interlaced = LoadImage(QStringLiteral(PAKUMA_TEST_DATA "/interlaced.png"));
    const Image reference = LoadImage(QStringLiteral(PAKUMA_TEST_DATA "/interlaced-reference.png"));
    ASSERT_FALSE(interlaced.IsEmpty());
    EXPECT_EQ(Decoded(interlaced), Decoded(reference));

    // An animation gives its first frame (red; the second is blue).
    const Image animation = LoadImage(QStringLiteral(PAKUMA_TEST_DATA "/two-frames.gif"));
    ASSERT_EQ(animation.Width(), 6);
    EXPECT_EQ(Decoded(animation), test::SolidImage(6, 4, Qt::red));
}

QByteArray Encoded(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (QByteArray(format) == "gif")
        EncodeGif(test::PhotoLikeImage(64, 48), buffer);
    else
        QImageWriter(&buffer, format).write(test::PhotoLikeImage(64, 48));
    return bytes;
}

TEST(ImageLoadFailure, BadFilesGiveAnEmptyImage)
{
    QTemporaryDir dir;
    struct Bad { const char* name; QByteArray content; };
    const Bad cases[] = {
        {"empty.png", {}},
        {"text.bmp", "this is not a picture\n"},
        {"noise.jpg", QByteArray(5000, '\x5A')},
        {"cut.png", Encoded("png").left(Encoded("png").size() / 2)},
        {"cut.jpg", Encoded("jpeg").left(Encoded("jpeg").size() / 2)},
        {"cut.bmp", Encoded("bmp").left(Encoded("bmp").size() / 2)},
        {"cut.gif", Encoded("gif").left(Encoded("gif").size() / 2)},
        {"header-only.jpg", Encoded("jpeg").left(200)},
    };
    for (const Bad& bad : cases) {
        const QString path = dir.filePath(QString::fromLatin1(bad.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad.content);
        file.close();
        EXPECT_TRUE(LoadImage(path).IsEmpty()) << bad.name;
        EXPECT_TRUE(LoadImage(path, {.leastSize = QSize(8, 6)}).IsEmpty()) << bad.name << ", reduced";
    }
    EXPECT_TRUE(LoadImage(dir.filePath(QStringLiteral("missing.png"))).IsEmpty());
    EXPECT_TRUE(LoadImage(dir.path()).IsEmpty()) << "a folder";
}

// The size a header declares, read without the pixels; nothing for files
// that are no picture, whose header is cut short, or that are not files.
TEST(ImageFileSize, ReadsTheHeaderOnly)
{
    QTemporaryDir dir;
    for (const char* name : {"a.png", "a.jpg", "a.bmp"}) {
        const QString path = test::WriteImage(dir, QString::fromLatin1(name), test::SolidImage(37, 11, Qt::red));
        EXPECT_EQ(ImageFileSize(path), QSize(37, 11)) << name;
    }
    QFile gif(dir.filePath(QStringLiteral("a.gif")));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    ASSERT_TRUE(EncodeGif(test::SolidImage(37, 11, Qt::red), gif));
    gif.close();
    EXPECT_EQ(ImageFileSize(gif.fileName()), QSize(37, 11));
    // Cut inside its header, a file declares nothing.
    QFile cut(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(cut.resize(20));
    EXPECT_TRUE(ImageFileSize(cut.fileName()).isEmpty());
    const QString text = dir.filePath(QStringLiteral("text.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_TRUE(ImageFileSize(text).isEmpty());
    EXPECT_TRUE(ImageFileSize(dir.filePath(QStringLiteral("missing.png"))).isEmpty());
    EXPECT_TRUE(ImageFileSize(dir.path()).isEmpty()) << "a folder";
}

struct AtLeastCase {
    const char* name; // its extension picks the writer
    QSize stored;
    QSize least;
    QSize decoded;
};

class ImageLoadAtLeast : public testing::TestWithParam<AtLeastCase> {};

// A JPEG comes out reduced by the largest of 1/8, 1/4 and 1/2 that keeps
// at least the asked size (the reduced size rounding up); other formats
// and an empty size keep the stored size.
TEST_P(ImageLoadAtLeast, ReducesAsFarAsTheLeastSizeAllows)
{
    const AtLeastCase& c = GetParam();
    QTemporaryDir dir;
    const QColor colour(200, 40, 90);
    const QString path =
        test::WriteImage(dir, QString::fromLatin1(c.name), test::SolidImage(c.stored.width(), c.stored.height(), colour));
    const Image image = LoadImage(path, {.leastSize = c.least});
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(QSize(image.Width(), image.Height()), c.decoded);
    EXPECT_LE(MaxChannelDifference(Decoded(image), test::SolidImage(c.decoded.width(), c.decoded.height(), colour)), 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ImageLoadAtLeast,
                         testing::Values(AtLeastCase{"eighth.jpg", {400, 240}, {50, 30}, {50, 30}},
                                         AtLeastCase{"wider.jpg", {400, 240}, {51, 30}, {100, 60}},
                                         AtLeastCase{"taller.jpg", {400, 240}, {10, 31}, {100, 60}},
                                         AtLeastCase{"half.jpg", {400, 240}, {101, 60}, {200, 120}},
                                         AtLeastCase{"whole.jpg", {400, 240}, {201, 1}, {400, 240}},
                                         AtLeastCase{"larger.jpg", {400, 240}, {900, 900}, {400, 240}},
                                         AtLeastCase{"odd.jpg", {401, 239}, {51, 30}, {51, 30}},
                                         AtLeastCase{"unasked.jpg", {400, 240}, {}, {400, 240}},
                                         AtLeastCase{"lossless.png", {400, 240}, {50, 30}, {400, 240}}),
                         [](const auto& row) { return test::ParamName(row.param.name); });

// At 1/8 each pixel is the mean of its 8 x 8 block of the full picture,
// but for the colour, which the full decode spreads from block to block.
TEST(ImageLoadAtLeast, EighthIsTheBlockMean)
{
    QTemporaryDir dir;
    const QString path = test::WriteImage(dir, QStringLiteral("photo.jpg"), test::PhotoLikeImage(128, 96));
    const QImage full = Decoded(LoadImage(path));
    const QImage eighth = Decoded(LoadImage(path, {.leastSize = QSize(16, 12)}));
    ASSERT_EQ(eighth.size(), QSize(16, 12));
    double worst = 0, total = 0;
    for (int by = 0; by < 12; ++by)
        for (int bx = 0; bx < 16; ++bx)
            for (int shift : {0, 8, 16}) {
                double sum = 0;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x)
                        sum += (full.pixel(bx * 8 + x, by * 8 + y) >> shift) & 0xFF;
                const double error = std::abs(sum / 64 - ((eighth.pixel(bx, by) >> shift) & 0xFF));
                worst = std::max(worst, error);
                total += error;
            }
    EXPECT_LE(total / (16 * 12 * 3), 1.0);
    EXPECT_LE(worst, 12.0);
}

TEST(ImageLoadLarge, HundredMegapixelsLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("poster.png"));
    QImage poster(10000, 10000, QImage::Format_RGB32);
    poster.fill(qRgb(12, 34, 56));
    poster.setPixel(9999, 9999, qRgb(200, 100, 0));
    ASSERT_TRUE(QImageWriter(path).write(poster));
    poster = QImage();
    const Image loaded = LoadImage(path);
    ASSERT_EQ(loaded.Width(), 10000);
    ASSERT_EQ(loaded.Height(), 10000);
    EXPECT_EQ(loaded.Row(9999)[9999] & 0xFFFFFFu, 0xC86400u);
    EXPECT_EQ(loaded.Row(0)[0] & 0xFFFFFFu, 0x0C2238u);
}

// Small files whose decoding once took up to three times the face memory
// limit: everything a face needs counts (16-bit rows and their 32-bit copy,
// a grey picture's colour copy, the turned copy), and padding after a
// format's end mark is no data. Each is refused before its picture is
// allocated. The arithmetic-coded JPEGs are kept apart from the fuzz seeds:
// arithmetic coding lets a file of a hundred bytes be a real picture of
// over a gigabyte, more than the fuzzer lets one allocation take.
struct MemoryCase {
    const char* seed;
    Orientation orientation;
    LoadProblem expected;
    bool fuzzSeed = true;
};

QString MemorySeedPath(const MemoryCase& c)
{
    const QString folder =
        c.fuzzSeed ? QStringLiteral(PAKUMA_FACE_SEEDS "/") : QStringLiteral(PAKUMA_TEST_DATA "/memory/");
    return folder + QString::fromLatin1(c.seed);
}

class FaceMemory : public testing::TestWithParam<MemoryCase> {};

TEST_P(FaceMemory, RefusedBeforeThePictureIsAllocated)
{
    const MemoryCase& c = GetParam();
    const QString path = MemorySeedPath(c);
    ASSERT_TRUE(QFile::exists(path));
    const Image face = LoadImage(path, {.orientation = c.orientation});
    EXPECT_TRUE(face.IsEmpty());
    EXPECT_EQ(LoadProblemText(face.Problem()), LoadProblemText(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, FaceMemory,
    testing::Values(MemoryCase{"grey16-13500.png", Orientation::AsStored, LoadProblem::TooLarge},
                    MemoryCase{"arithmetic-grey-23000.jpg", Orientation::AsStored, LoadProblem::TooLarge, false},
                    MemoryCase{"arithmetic-grey-23000.jpg", Orientation::FromExif, LoadProblem::TooLarge, false},
                    MemoryCase{"arithmetic-turned-20000.jpg", Orientation::FromExif, LoadProblem::TooLarge, false},
                    MemoryCase{"gif-padded-after-trailer.gif", Orientation::AsStored, LoadProblem::DamagedGif}),
    [](const testing::TestParamInfo<MemoryCase>& p) {
        return test::ParamName(std::string(p.param.seed) + (p.param.orientation == Orientation::FromExif ? "_turned" : ""));
    });

// The picture that fits the limit only unturned is weighed as it is stored
// when it is not turned.
TEST(FaceMemory, ATurnedCopyCountsOnlyWhenTheFaceIsTurned)
{
    const QString path = QStringLiteral(PAKUMA_TEST_DATA "/memory/arithmetic-turned-20000.jpg");
    EXPECT_EQ(LoadProblemText(ProbeImageFile(path)), LoadProblemText(LoadProblem::None));
}

// The JPEG with an EXIF orientation (1 to 8) put after its start marker.
QByteArray WithOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray tiff("MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\0\0\0\0\0\0\0", 26);
    tiff[19] = static_cast<char>(orientation);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1\0\0", 4);
    segment[2] = static_cast<char>((body.size() + 2) >> 8);
    segment[3] = static_cast<char>((body.size() + 2) & 0xFF);
    return jpeg.left(2) + segment + body + jpeg.mid(2);
}

// A face turned in place comes out as Qt's reader turns it.
TEST(FaceMemory, TurnedFacesAsTheReaderTurnsThem)
{
    QTemporaryDir dir;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(PatternImage(37, 21)));
    for (int orientation = 2; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString path = dir.filePath(QStringLiteral("turned-%1.jpg").arg(orientation));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WithOrientation(jpeg, orientation));
        file.close();
        QImageReader reader(path);
        ASSERT_NE(reader.transformation(), QImageIOHandler::TransformationNone);
        reader.setAutoTransform(true);
        const QImage expected = reader.read().convertToFormat(QImage::Format_RGB32);
        const Image turned = LoadImage(path, {.orientation = Orientation::FromExif});
        ASSERT_FALSE(turned.IsEmpty());
        EXPECT_EQ(turned.ToQImage().convertToFormat(QImage::Format_RGB32), expected);
    }
}

} // namespace
} // namespace pakuma
