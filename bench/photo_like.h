#pragma once

#include <QImage>

namespace pakuma::bench {

// A cover with gradients and fine noise, so that codecs and stretches do
// the work a real photograph asks of them.
inline QImage PhotoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = (x * 73 + y * 151) % 23;
            row[x] = qRgb((x * 255 / width + noise) & 0xFF, (y * 255 / height + noise) & 0xFF,
                          ((x ^ y) & 0x3F) + 96);
        }
    }
    return image;
}

} // namespace pakuma::bench
