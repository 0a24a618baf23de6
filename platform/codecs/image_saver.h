#pragma once

#include "platform/codecs/image_format.h"
#include "platform/files/safe_write.h"

#include <QImage>
#include <QString>

#include <optional>

namespace pakuma {

// Encodes the image by the path's extension, or in `format` when one is
// given, and writes it so that a failed save never harms an existing file
// (see WriteFileSafely). On failure, the reason; nothing was written then.
// The path "-" is standard output, written as the picture is encoded; it
// needs a format.
WriteResult WriteImageFile(const QImage& image, const QString& path, int jpegQuality = kDefaultJpegQuality,
                           PngCompression png = PngCompression::Default,
                           std::optional<ImageFormat> format = std::nullopt);

// The same, as a plain yes or no.
bool SaveImageFile(const QImage& image, const QString& path);

} // namespace pakuma
