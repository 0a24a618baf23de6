/*
 * Checks LoadImage when a reducedTo callback picks the decoded size from the stored one. Cases
 * write solid images in several formats to a temporary folder and expect exactly the asked size
 * with the colour kept. Other tests expect an empty image for missing or non-image files, for
 * headers claiming more pixels than the file holds, and for an empty asked size. A load asked for
 * its full size must match a plain load pixel for pixel.
 */
#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"
#include "tests/tiff_fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::SolidImage;
using test::WriteImage;

struct ReducedCase {
    const char* name; // its extension picks the writer
    QSize stored;
    QSize asked;
};

class ReducedLoad : public testing::TestWithParam<ReducedCase> {};

TEST_P(ReducedLoad, DecodesAtTheAskedSize)
{
    const ReducedCase& c = GetParam();
    QTemporaryDir dir;
    const QColor colour(200, 40, 90);
    const QString path = WriteImage(dir, QString::fromLatin1(c.name), SolidImage(c.stored.width(), c.stored.height(), colour));
    QSize seen;
    // The callback receives the stored size and returns the target. Targets that are not whole
    // fractions of the stored size, such as 803 x 1201 to 33 x 49, must still come out exactly.
    const Image image = LoadImage(path, {.reducedTo = [&](QSize full) {
        seen = full;
        return c.asked;
    }});
    EXPECT_EQ(seen, c.stored); // the full size is what the reduction is chosen from
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(QSize(image.Width(), image.Height()), c.asked);
    const QColor got(image.ToQImage().pixel(c.asked.width() / 2, c.asked.height() / 2));
    // A summed channel difference of up to 12 allows for JPEG loss and resampling.
    EXPECT_LE(std::abs(got.red() - colour.red()) + std::abs(got.green() - colour.green()) +
                  std::abs(got.blue() - colour.blue()),
              12);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReducedLoad,
                         testing::Values(ReducedCase{"big.jpg", {800, 1200}, {70, 105}},
                                         ReducedCase{"odd.jpg", {803, 1201}, {33, 49}},
                                         ReducedCase{"big.png", {600, 300}, {60, 30}},
                                         ReducedCase{"big.bmp", {300, 600}, {21, 42}},
                                         ReducedCase{"kept.png", {20, 10}, {20, 10}}),
                         [](const auto& row) { return test::ParamName(row.param.name); });

// A missing file and a text file with a .jpg name must both give an empty image.
TEST(ReducedLoad, RefusesWhatIsNoImage)
{
    QTemporaryDir dir;
    const auto half = [](QSize full) { return full / 2; };
    EXPECT_TRUE(LoadImage(dir.filePath(QStringLiteral("none.jpg")), {.reducedTo = half}).IsEmpty());
    QFile text(dir.filePath(QStringLiteral("text.jpg")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture") > 0);
    text.close();
    EXPECT_TRUE(LoadImage(text.fileName(), {.reducedTo = half}).IsEmpty());
}

// Headers that claim pictures of hundreds of megapixels in a few bytes: the
// thumbnail must refuse them before a decoder allocates what they claim.
QByteArray JpegClaiming22000Square(const QTemporaryDir& dir)
{
    QFile file(WriteImage(dir, QStringLiteral("small.jpg"), SolidImage(16, 16, Qt::blue)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    // FF C0 is the JPEG baseline start-of-frame marker. After it come a two-byte length and a
    // one-byte precision, so the height sits at +5 and the width at +7, each big-endian.
    const qsizetype sof = bytes.indexOf(QByteArrayView("\xFF\xC0", 2));
    // If no marker is found, the function returns an empty array, which the test fails on.
    if (sof < 0)
        return {};
    for (const qsizetype at : {sof + 5, sof + 7}) {
        // 22000 splits into a high byte of 85 and a low byte of 240.
        bytes[at] = char(22000 >> 8);
        bytes[at + 1] = char(22000 & 0xFF);
    }
    return bytes;
}

QByteArray GifClaiming16383Square(const QTemporaryDir&)
{
    // A fixed 35-byte file. The length is given explicitly because the literal holds zero bytes.
    return QByteArray("GIF89a\xFF\x3F\xFF\x3F\x80\0\0"
                      "\0\0\0\xFF\xFF\xFF"
                      ",\0\0\0\0\xFF\x3F\xFF\x3F\0"
                      "\x02\x02\x4C\x01\0;",
                      35);
}

TEST(ReducedLoad, RefusesHeadersTheFileCannotFill)
{
    QTemporaryDir dir;
    for (const auto make : {JpegClaiming22000Square, GifClaiming16383Square}) {
        const QByteArray bytes = make(dir);
        ASSERT_FALSE(bytes.isEmpty());
        // Both made files go under one extension-less name, truncated each time, so no extension
        // can point the loader at a format.
        QFile file(dir.filePath(QStringLiteral("claims")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
        file.close();
        bool asked = false;
        const Image image = LoadImage(file.fileName(), {.reducedTo = [&](QSize full) {
            asked = true;
            return full / 100;
        }});
        EXPECT_TRUE(image.IsEmpty());
        // The callback never running shows the header was refused before any size was chosen.
        EXPECT_FALSE(asked) << "the decoder was reached for a " << bytes.size() << "-byte file";
    }
}

// A thumbnail shows the colours the face is drawn with: a tagged cover's
// turned into sRGB, at its own size exactly the face's pixels.
TEST(ReducedLoad, ColoursAreTheFacesOwn)
{
    for (const char* cover : {"iccp.png", "cmyk-plain.jpg", "adobe-rgb.jpg", "rgb16-adobe.tif"}) {
        SCOPED_TRACE(cover);
        const QString path = QStringLiteral(PAKUMA_TEST_DATA "/colour/") + QString::fromLatin1(cover);
        const Image face = LoadImage(path);
        ASSERT_FALSE(face.IsEmpty());
        const Image same = LoadImage(path, {.reducedTo = [](QSize full) { return full; }});
        ASSERT_FALSE(same.IsEmpty());
        // Asking for the full size must give the plain load's pixels after conversion to RGB32, so
        // the reduced path keeps the same colour handling.
        EXPECT_EQ(same.ToQImage().convertToFormat(QImage::Format_RGB32),
                  face.ToQImage().convertToFormat(QImage::Format_RGB32));
    }
}

// Formats Qt has no reader for here still give thumbnails.
TEST(ReducedLoad, EveryFaceFormatGivesAThumbnail)
{
    QTemporaryDir dir;
    const QImage picture = SolidImage(90, 60, QColor(30, 160, 220));
    const QString tiff = dir.filePath(QStringLiteral("cover.tif"));
    ASSERT_TRUE(test::WriteTiff(tiff, picture, {}));
    const QString webp = dir.filePath(QStringLiteral("cover.webp"));
    QFile file(webp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && EncodeImage(picture, ImageFormat::Webp, file));
    file.close();
    for (const QString& path : {tiff, webp}) {
        const Image thumbnail = LoadImage(path, {.reducedTo = [](QSize full) { return full / 3; }});
        ASSERT_FALSE(thumbnail.IsEmpty()) << path.toStdString();
        // 90 x 60 divided by 3 is 30 x 20, and the centre pixel (15, 10) is expected to keep the
        // exact colour.
        EXPECT_EQ(QSize(thumbnail.Width(), thumbnail.Height()), QSize(30, 20));
        EXPECT_EQ(QColor(thumbnail.ToQImage().pixel(15, 10)), QColor(30, 160, 220));
    }
}

TEST(ReducedLoad, AnEmptySizeGivesNoImage)
{
    QTemporaryDir dir;
    const QString path = WriteImage(dir, QStringLiteral("a.png"), SolidImage(30, 1, Qt::red));
    // A zero height, even with the full width, gives no image at all.
    EXPECT_TRUE(LoadImage(path, {.reducedTo = [](QSize) { return QSize(30, 0); }}).IsEmpty());
}

} // namespace
} // namespace pakuma
