#include "platform/codecs/webp_encoder.h"

#include "platform/pixels/straight_alpha.h"

#include <webp/encode.h>

#include <algorithm>
#include <memory>

static_assert(pakuma::kMostWebpSide == WEBP_MAX_DIMENSION);

namespace pakuma {

bool EncodeWebp(const QImage& image, QIODevice& device, int quality)
{
    if (image.isNull() || image.width() > kMostWebpSide || image.height() > kMostWebpSide)
        return false;
    // Straight B, G, R, A words go as they are. RGB32 is converted: its
    // fourth byte need not hold 255.
    const QImage pixels = image.format() == QImage::Format_ARGB32 ? image : StraightAlphaRows(image, 0, image.height());
    if (pixels.isNull())
        return false;
    uint8_t* encoded = nullptr;
    const auto* bgra = pixels.constBits();
    const int stride = int(pixels.bytesPerLine());
    // A QRgb is B, G, R, A in memory on a little-endian machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "WebP is written from little-endian 32-bit pixels");
    const std::size_t size = quality < 0
        ? WebPEncodeLosslessBGRA(bgra, pixels.width(), pixels.height(), stride, &encoded)
        : WebPEncodeBGRA(bgra, pixels.width(), pixels.height(), stride, float(std::min(quality, 100)), &encoded);
    const std::unique_ptr<uint8_t, decltype(&WebPFree)> owned(encoded, &WebPFree);
    if (size == 0)
        return false;
    // A short write is followed by another, so that a full disk leaves its
    // reason on the device.
    for (qint64 done = 0; done < qint64(size);) {
        const qint64 n = device.write(reinterpret_cast<const char*>(encoded) + done, qint64(size) - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace pakuma
