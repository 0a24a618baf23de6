#include "platform/image_format.h"

#include "platform/gif_encoder.h"

#include <QFileInfo>
#include <QImageWriter>

namespace pakuma {

std::optional<ImageFormat> FormatForPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    const QString ext = name.mid(dot + 1).toLower();
    if (ext == u"bmp" || ext == u"dib")
        return ImageFormat::Bmp;
    if (ext == u"jpg" || ext == u"jpeg" || ext == u"jpe" || ext == u"jfif")
        return ImageFormat::Jpeg;
    if (ext == u"png")
        return ImageFormat::Png;
    if (ext == u"gif")
        return ImageFormat::Gif;
    return std::nullopt;
}

bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device, int jpegQuality)
{
    if (image.isNull())
        return false;
    if (format == ImageFormat::Gif)
        return EncodeGif(image, device);
    const char* name = format == ImageFormat::Bmp ? "bmp" : format == ImageFormat::Jpeg ? "jpeg" : "png";
    QImageWriter writer(&device, name);
    if (format == ImageFormat::Jpeg)
        writer.setQuality(jpegQuality);
    return writer.write(image);
}

} // namespace pakuma
