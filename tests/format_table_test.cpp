// The table of picture formats: every row is found by each of its
// extensions, written by its own encoder, and holds alpha exactly when it
// says so; the texts people see are made from it.
#include "platform/image_format.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace pakuma {
namespace {

TEST(FormatTable, EveryExtensionFindsItsRow)
{
    std::set<ImageFormat> formats;
    for (const ImageFormatInfo& info : kImageFormats) {
        SCOPED_TRACE(info.name);
        EXPECT_TRUE(formats.insert(info.format).second);
        EXPECT_EQ(&InfoOf(info.format), &info);
        for (const QString& ext : QString::fromLatin1(info.extensions).split(QLatin1Char(' '))) {
            EXPECT_EQ(FormatForPath(QStringLiteral("/x/box.") + ext), info.format) << ext.toStdString();
            EXPECT_EQ(FormatForPath(QStringLiteral("box.") + ext.toUpper()), info.format) << ext.toStdString();
        }
    }
}

// What a reader makes of each format's bytes: its own format, and a clear
// pixel only where the format holds alpha.
TEST(FormatTable, EachFormatWritesItsOwnKindOfFile)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const std::map<ImageFormat, QByteArray> readerName{
        {ImageFormat::Bmp, "bmp"}, {ImageFormat::Jpeg, "jpeg"}, {ImageFormat::Png, "png"}, {ImageFormat::Gif, "gif"}};
    for (const ImageFormatInfo& info : kImageFormats) {
        SCOPED_TRACE(info.name);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        ASSERT_TRUE(EncodeImage(image, info.format, buffer));
        buffer.seek(0);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), readerName.at(info.format));
        const QImage read = reader.read();
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(qAlpha(read.pixel(0, 0)) == 0, info.holdsAlpha);
    }
}

TEST(FormatTable, TextsNameEveryFormat)
{
    EXPECT_EQ(FormatNames(), QStringLiteral("BMP, JPEG, PNG or GIF"));
    EXPECT_EQ(FormatNames(FormatTrait::HoldsAlpha), QStringLiteral("PNG"));
    EXPECT_EQ(FormatNames(FormatTrait::HasQuality), QStringLiteral("JPEG"));
    EXPECT_EQ(FormatNames(FormatTrait::HasCompression), QStringLiteral("PNG"));
    EXPECT_EQ(DialogNames(), QStringLiteral("BMP, JPG, PNG or GIF"));
    EXPECT_EQ(ExtensionNames(), QStringLiteral(".bmp, .dib, .jpg, .jpeg, .jpe, .jfif, .png or .gif"));
    EXPECT_EQ(DialogFilters(), (QStringList{QStringLiteral("BMP - Windows Bitmap (*.bmp)"),
                                            QStringLiteral("JPG - JPEG Files (*.jpg)"),
                                            QStringLiteral("PNG - Portable Network Graphics (*.png)"),
                                            QStringLiteral("GIF - Compuserve GIF (*.gif)")}));
}

TEST(FormatTable, FaceNamesEndInADialogExtension)
{
    for (const char* accepted : {"a.bmp", "A.JPG", "x/photo.Png", "notabmp", "b.gif"})
        EXPECT_TRUE(EndsInDialogExtension(QString::fromLatin1(accepted))) << accepted;
    for (const char* refused : {"photo.jpeg", "a.dib", "a.tif", "png.txt", ""})
        EXPECT_FALSE(EndsInDialogExtension(QString::fromLatin1(refused))) << refused;
}

} // namespace
} // namespace pakuma
