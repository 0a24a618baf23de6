// The table of picture formats: every row is found by each of its
// extensions, written by its own encoder, and holds alpha exactly when it
// says so; the texts people see are made from it.
#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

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
        // A format faces are only read from is never chosen for writing.
        const std::optional<ImageFormat> written = info.written ? std::optional(info.format) : std::nullopt;
        for (const QString& ext : QString::fromLatin1(info.extensions).split(QLatin1Char(' '))) {
            EXPECT_EQ(FormatForPath(QStringLiteral("/x/box.") + ext), written) << ext.toStdString();
            EXPECT_EQ(FormatForPath(QStringLiteral("box.") + ext.toUpper()), written) << ext.toStdString();
            EXPECT_EQ(FormatForName(ext), written) << ext.toStdString();
        }
    }
}

// What each format's bytes are: known as that format by their first bytes,
// and read back by the face loader with a clear pixel only where the format
// holds alpha.
TEST(FormatTable, EachFormatWritesItsOwnKindOfFile)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    QTemporaryDir dir;
    for (const ImageFormatInfo& info : kImageFormats) {
        SCOPED_TRACE(info.name);
        if (!info.written) {
            QBuffer none;
            none.open(QIODevice::WriteOnly);
            EXPECT_FALSE(EncodeImage(image, info.format, none));
            continue;
        }
        QFile file(dir.filePath(QStringLiteral("written")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(EncodeImage(image, info.format, file));
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(FormatOfContent(file.peek(kSignatureBytes)), info.format);
        file.close();
        const Image read = LoadImage(file.fileName());
        ASSERT_FALSE(read.IsEmpty());
        EXPECT_EQ(qAlpha(read.Row(0)[0]) == 0, info.holdsAlpha);
    }
}

TEST(FormatTable, TextsNameEveryFormat)
{
    EXPECT_EQ(FormatNames(), QStringLiteral("BMP, JPEG, PNG, GIF, WebP or TIFF"));
    EXPECT_EQ(FormatNames(FormatTrait::Written), QStringLiteral("BMP, JPEG, PNG, GIF or WebP"));
    EXPECT_EQ(FormatNames(FormatTrait::HoldsAlpha), QStringLiteral("PNG or WebP"));
    EXPECT_EQ(FormatNames(FormatTrait::HasQuality), QStringLiteral("JPEG or WebP"));
    EXPECT_EQ(FormatNames(FormatTrait::HasCompression), QStringLiteral("PNG"));
    EXPECT_EQ(DialogNames(), QStringLiteral("BMP, JPG, PNG, GIF, WEBP or TIF"));
    EXPECT_EQ(ExtensionNames(), QStringLiteral(".bmp, .dib, .jpg, .jpeg, .jpe, .jfif, .png, .gif or .webp"));
    EXPECT_EQ(DialogFilters(), (QStringList{QStringLiteral("BMP - Windows Bitmap (*.bmp)"),
                                            QStringLiteral("JPG - JPEG Files (*.jpg)"),
                                            QStringLiteral("PNG - Portable Network Graphics (*.png)"),
                                            QStringLiteral("GIF - Compuserve GIF (*.gif)"),
                                            QStringLiteral("WEBP - WebP Image (*.webp)")}));
    EXPECT_EQ(OpenDialogFilters().at(1), QStringLiteral("JPG - JPEG Files (*.jpg *.jpeg *.jpe *.jfif)"));
    EXPECT_EQ(OpenDialogFilters().at(2), QStringLiteral("PNG - Portable Network Graphics (*.png)"));
    EXPECT_EQ(OpenDialogFilters().last(), QStringLiteral("TIF - Tagged Image File Format (*.tif *.tiff)"));
}

// Each format's own bytes name it, whatever the name of the file; other
// content names none.
TEST(FormatTable, ContentNamesTheFormat)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (const ImageFormatInfo& info : kImageFormats) {
        SCOPED_TRACE(info.name);
        if (!info.written)
            continue; // its signatures are among the cases below
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(EncodeImage(image, info.format, buffer));
        EXPECT_EQ(FormatOfContent(buffer.data().left(kSignatureBytes)), info.format);
    }
    const struct {
        QByteArray head;
        std::optional<ImageFormat> format;
    } cases[] = {
        {"GIF87a", ImageFormat::Gif},
        {"GIF88a", std::nullopt},
        {QByteArray("\xFF\xD8\xFF", 3), ImageFormat::Jpeg},
        {QByteArray("\xFF\xD8", 2), std::nullopt},
        {"\x89PNG\r\n", std::nullopt}, // cut short
        {"II*", std::nullopt},
        {QByteArray("II*\0", 4), ImageFormat::Tiff},
        {QByteArray("MM\0*", 4), ImageFormat::Tiff},
        {QByteArray("II+\0", 4), ImageFormat::Tiff}, // BigTIFF
        {QByteArray("MM\0+", 4), ImageFormat::Tiff},
        {QByteArray("MM*\0", 4), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOfContent(c.head), c.format) << c.head.toStdString();
}

} // namespace
} // namespace pakuma
