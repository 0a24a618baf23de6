#pragma once

#include "platform/image_format.h"
#include "platform/safe_write.h"

#include <QImage>
#include <QString>

namespace pakuma {

// Encodes the image by the path's extension and writes it so that a failed
// save never harms an existing file (see WriteFileSafely). On failure, the
// reason; nothing was written then.
WriteResult WriteImageFile(const QImage& image, const QString& path, int jpegQuality = kDefaultJpegQuality,
                           PngCompression png = PngCompression::Default);

// The same, as a plain yes or no.
bool SaveImageFile(const QImage& image, const QString& path);

} // namespace pakuma
