/*
 * Answers questions about image formats from the kImageFormats table: which format a path's
 * extension or a file's first bytes mean, and which formats have a trait. It also builds the
 * translated lists and dialog filters from the same rows, so every text follows the table's order.
 * EncodeImage picks the writer for each format. BMP and JPEG go through Qt's image writer, with
 * the density fixed so that the bytes do not depend on the screen. PNG, GIF and WebP go through
 * this program's own encoders.
 */
#include "platform/codecs/image_format.h"

#include "platform/codecs/gif_encoder.h"
#include "platform/codecs/webp_encoder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

namespace pakuma {
namespace {

QStringList Extensions(const ImageFormatInfo& info)
{
    // The first extension in the string is the dialog's, so order within it matters.
    return QString::fromLatin1(info.extensions).split(QLatin1Char(' '));
}

QString DialogExtension(const ImageFormatInfo& info) { return Extensions(info).first(); }

bool HasTrait(const ImageFormatInfo& info, FormatTrait trait)
{
    switch (trait) {
    case FormatTrait::Any:
        return true;
    case FormatTrait::Written:
        return info.written;
    case FormatTrait::HoldsAlpha:
        return info.holdsAlpha;
    case FormatTrait::HasQuality:
        return info.hasQuality;
    case FormatTrait::HasCompression:
        return info.hasCompression;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// "a, b or c", in the user's language.
QString OrList(QStringList items)
{
    // takeLast leaves the rest to be joined: {BMP, JPEG, PNG} gives "BMP, JPEG or PNG"; one item
    // comes back alone, and none gives an empty string.
    const QString last = items.isEmpty() ? QString() : items.takeLast();
    return items.isEmpty() ? last
                           : QCoreApplication::translate("ImageFormat", "%1 or %2").arg(items.join(QStringLiteral(", ")), last);
}

// 96 dots per inch, what Qt gives a picture made on a common screen.
constexpr int kDotsPerMeter = 3780;

// The picture stating kDotsPerMeter: Qt fills the density in from the
// screen a picture is made on, or from none in the command-line tool, and
// the window must write the command line's bytes. A view of the same
// pixels, so that nothing is copied.
QImage WithFixedDensity(const QImage& image)
{
    // A picture already stating the density is returned as it is, shared by Qt rather than copied.
    if (image.dotsPerMeterX() == kDotsPerMeter && image.dotsPerMeterY() == kDotsPerMeter)
        return image;
    // The view reads image's pixels, so image must outlive it, as it does within WriteWithQt.
    QImage view(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    // Indexed formats need their colour table; the constructor takes only the pixels.
    view.setColorTable(image.colorTable());
    view.setDotsPerMeterX(kDotsPerMeter);
    view.setDotsPerMeterY(kDotsPerMeter);
    return view;
}

bool WriteWithQt(const QImage& image, const char* format, QIODevice& device, int quality = -1)
{
    QImageWriter writer(&device, format);
    // -1 leaves the quality to the codec, as it is for BMP.
    writer.setQuality(quality);
    return writer.write(WithFixedDensity(image));
}

} // namespace

const ImageFormatInfo& InfoOf(ImageFormat format)
{
    for (const ImageFormatInfo& info : kImageFormats)
        if (info.format == format)
            return info;
    // A format missing from the table stops the program rather than returning a reference to
    // nothing.
    qFatal("image format %d has no row in kImageFormats", static_cast<int>(format));
}

std::optional<ImageFormat> FormatForPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Only the file name's last dot counts, so a dot in a directory name is ignored and
    // "photo.tar.png" gives "png"; a name with no dot has no format.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return FormatForName(name.mid(dot + 1));
}

std::optional<ImageFormat> FormatForName(const QString& name)
{
    // Lowering the name is enough, since the table's extensions are all lower case.
    const QString ext = name.toLower();
    for (const ImageFormatInfo& info : kImageFormats)
        if (info.written && Extensions(info).contains(ext))
            return info.format;
    return std::nullopt;
}

std::optional<ImageFormat> FormatOfContent(QByteArrayView head)
{
    const auto begins = [head](std::string_view signature) {
        // An empty signature, such as a format's unused entries, never matches; nor does a head
        // shorter than the signature.
        if (signature.empty() || head.size() < qsizetype(signature.size()))
            return false;
        for (std::size_t i = 0; i < signature.size(); ++i)
            if (signature[i] != '?' && head[qsizetype(i)] != signature[i])
                return false;
        return true;
    };
    // The first format in table order with a matching signature wins.
    for (const ImageFormatInfo& info : kImageFormats)
        for (const std::string_view signature : info.signatures)
            if (begins(signature))
                return info.format;
    return std::nullopt;
}

QString FormatNames(FormatTrait trait)
{
    QStringList names;
    for (const ImageFormatInfo& info : kImageFormats)
        if (HasTrait(info, trait))
            names << QString::fromLatin1(info.name);
    return OrList(names);
}

QString DialogNames()
{
    QStringList names;
    // Every format is listed, including those only read, since a face may be any of them.
    for (const ImageFormatInfo& info : kImageFormats)
        names << DialogExtension(info).toUpper();
    return OrList(names);
}

QString ExtensionNames()
{
    QStringList names;
    for (const ImageFormatInfo& info : kImageFormats)
        if (info.written)
            for (const QString& ext : Extensions(info))
                names << QLatin1Char('.') + ext;
    return OrList(names);
}

QStringList DialogFilters()
{
    QStringList filters;
    for (const ImageFormatInfo& info : kImageFormats)
        if (info.written)
            filters << QStringLiteral("%1 (*.%2)").arg(QCoreApplication::translate("ImageFormat", info.dialogLabel), DialogExtension(info));
    return filters;
}

QStringList OpenDialogFilters()
{
    QStringList filters;
    for (const ImageFormatInfo& info : kImageFormats) {
        QStringList patterns;
        for (const QString& ext : Extensions(info))
            patterns << QStringLiteral("*.") + ext;
        filters << QStringLiteral("%1 (%2)").arg(QCoreApplication::translate("ImageFormat", info.dialogLabel), patterns.join(u' '));
    }
    return filters;
}

bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device, int jpegQuality, PngCompression png)
{
    // A null image writes nothing and fails.
    if (image.isNull())
        return false;
    // No default: a new format fails to compile until it says how it is written.
    switch (format) {
    case ImageFormat::Bmp:
        return WriteWithQt(image, "bmp", device);
    case ImageFormat::Jpeg:
        return WriteWithQt(image, "jpeg", device, jpegQuality);
    case ImageFormat::Png:
        return EncodePng(image, device, png);
    case ImageFormat::Gif:
        return EncodeGif(image, device);
    case ImageFormat::Webp:
        // jpegQuality also sets WebP's quality.
        return EncodeWebp(image, device, jpegQuality);
    case ImageFormat::Tiff:
        return false; // faces only: FormatForPath never chooses it
    }
    // Reached only for a value outside the enumerators.
    return false;
}

} // namespace pakuma
