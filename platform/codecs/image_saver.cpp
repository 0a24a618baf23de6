/*
 * Saves a QImage in a given format or one taken from the path's extension. A missing format, a
 * null image or an oversized WebP is refused before anything is written. Otherwise EncodeImage
 * writes either straight to standard output or through WriteFileSafely.
 */
#include "platform/codecs/image_saver.h"

#include "platform/codecs/image_format.h"
#include "platform/codecs/webp_encoder.h"

#include <QCoreApplication>
#include <QFile>

#include <unistd.h>

namespace pakuma {

namespace {

WriteResult WriteStandardOutput(const QImage& image, ImageFormat format, int jpegQuality, PngCompression png)
{
    QFile out;
    // DontCloseHandle leaves descriptor 1 open when this QFile goes away.
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return WriteResult::Failure(out.errorString());
    // A failed flush also counts, since bytes may sit unsent in the buffer; part of the picture
    // may already be out.
    if (!EncodeImage(image, format, out, jpegQuality, png) || !out.flush())
        return WriteResult::Failure(QCoreApplication::translate("SaveProblem", "standard output took only part of the picture"));
    return WriteResult::Success();
}

} // namespace

WriteResult WriteImageFile(const QImage& image, const QString& path, int jpegQuality, PngCompression png,
                           std::optional<ImageFormat> format)
{
    // The format is settled before the standard-stream check, so standard output uses it too.
    if (!format)
        format = FormatForPath(path);
    if (!format)
        return WriteResult::Failure(QCoreApplication::translate("SaveProblem", "no image format has this file name's extension"));
    if (image.isNull())
        return WriteResult::Failure(QCoreApplication::translate("SaveProblem", "there is no picture to write"));
    if (*format == ImageFormat::Webp && (image.width() > kMostWebpSide || image.height() > kMostWebpSide))
        return WriteResult::Failure(QCoreApplication::translate("SaveProblem", "a WebP picture holds at most %1 pixels a side; this one is %2 x %3")
                                        .arg(kMostWebpSide).arg(image.width()).arg(image.height()));
    if (IsStandardStream(path))
        return WriteStandardOutput(image, *format, jpegQuality, png);
    return WriteFileSafely(path, [&](QIODevice& device) { return EncodeImage(image, *format, device, jpegQuality, png); });
}

// Drops the failure's reason.
bool SaveImageFile(const QImage& image, const QString& path) { return WriteImageFile(image, path).ok; }

} // namespace pakuma
