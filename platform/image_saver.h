#pragma once

#include <QImage>
#include <QString>

namespace pakuma {

// Encodes the image by the path's extension into a temporary file beside
// the target and renames it over the target only when it is complete, so a
// failed save never harms an existing file. False when nothing was written.
bool SaveImageFile(const QImage& image, const QString& path);

} // namespace pakuma
