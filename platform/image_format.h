#pragma once

#include <QImage>
#include <QIODevice>
#include <QString>

#include <optional>

namespace pakuma {

enum class ImageFormat { Bmp, Jpeg, Png, Gif };

// The encoder chosen by the extension after the file name's last dot, case
// ignored: bmp/dib, jpg/jpeg/jpe/jfif, png, gif. Anything else has none.
std::optional<ImageFormat> FormatForPath(const QString& path);

// The codec's default JPEG quality.
inline constexpr int kDefaultJpegQuality = -1;

// Writes the image in the format to the device with the codec's defaults
// (GIF reduced to 256 colours), JPEG at the quality given (0 to 100).
bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device,
                 int jpegQuality = kDefaultJpegQuality);

} // namespace pakuma
