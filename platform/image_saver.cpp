/*
 * Chooses the encoder from the path's extension and hands the encoding to WriteFileSafely as its
 * content writer, so the picture is encoded inside the safe write.
 */
#include "platform/image_saver.h"

#include "platform/image_format.h"

namespace pakuma {

WriteResult WriteImageFile(const QImage& image, const QString& path, int jpegQuality, PngCompression png)
{
    const std::optional<ImageFormat> format = FormatForPath(path);
    if (!format)
        return WriteResult::Failure(QStringLiteral("no image format has this file name's extension"));
    if (image.isNull())
        return WriteResult::Failure(QStringLiteral("there is no picture to write"));
    // The extension and the picture are both checked before anything touches the disk.
    return WriteFileSafely(path, [&](QIODevice& device) { return EncodeImage(image, *format, device, jpegQuality, png); });
}

bool SaveImageFile(const QImage& image, const QString& path) { return WriteImageFile(image, path).ok; }

} // namespace pakuma
