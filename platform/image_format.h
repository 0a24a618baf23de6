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

// Writes the image in the format to the device with the codec's defaults
// (JPEG at its default quality, GIF reduced to 256 colours).
bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device);

} // namespace pakuma
