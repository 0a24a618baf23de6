#pragma once

#include <QImage>
#include <QIODevice>

namespace pakuma {

// The longest side a WebP picture may have.
inline constexpr int kMostWebpSide = 16383;

// Writes the image as a WebP file: lossless when quality is negative (the
// default), otherwise lossy at that quality (0 to 100). Transparency is
// kept. False when the picture is larger than WebP holds (16383 pixels a
// side) or the device takes no more.
bool EncodeWebp(const QImage& image, QIODevice& device, int quality = -1);

} // namespace pakuma
