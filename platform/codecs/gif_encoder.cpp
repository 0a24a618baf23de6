/*
 * Writes a picture as a one-frame GIF to a Qt device through giflib's encoder. EncodeGif turns the
 * picture into 32-bit RGB and first tries to give each distinct colour its own palette entry. When
 * there are more than 256 colours it uses giflib's quantiser instead. Either way the result is an
 * Indexed palette plus one index byte per pixel. WriteGif pads the palette to a power of two,
 * writes the screen and one full-size frame, and hands over the rows in order.
 */
#include "platform/codecs/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace pakuma {
namespace {

// One palette entry per colour used, and one index per pixel, row after row with no padding, as
// EGifPutLine takes them.
struct Indexed {
    std::vector<GifColorType> palette;
    std::vector<GifByteType> pixels;
};

// giflib's output callback; UserData is the device given to EGifOpen, and a short or failed write
// reaches giflib as a count below length.
int WriteToDevice(GifFileType* gif, const GifByteType* data, int length)
{
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return static_cast<int>(device->write(reinterpret_cast<const char*>(data), length));
}

// Exact palette when the picture has few enough colours; false otherwise.
bool IndexExactly(const QImage& rgb, Indexed& out)
{
    std::unordered_map<QRgb, GifByteType> index;
    out.pixels.resize(static_cast<std::size_t>(rgb.width()) * rgb.height());
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Only the colour bits key the map, so pixels that differ only in the top byte share
            // an entry.
            const QRgb c = row[x] & 0xFFFFFFu;
            // A new colour gets the map's size before insertion as its index: the first colour 0,
            // the second 1.
            auto [it, added] = index.try_emplace(c, static_cast<GifByteType>(index.size()));
            if (added) {
                // The 257th colour would need index 256, which a byte cannot hold.
                if (index.size() > 256)
                    return false;
                out.palette.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                                       static_cast<GifByteType>(qBlue(c))});
            }
            out.pixels[k++] = it->second;
        }
    }
    return true;
}

bool Quantize(const QImage& rgb, Indexed& out)
{
    const std::size_t count = static_cast<std::size_t>(rgb.width()) * rgb.height();
    std::vector<GifByteType> r(count), g(count), b(count);
    std::size_t k = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x, ++k) {
            r[k] = static_cast<GifByteType>(qRed(row[x]));
            g[k] = static_cast<GifByteType>(qGreen(row[x]));
            b[k] = static_cast<GifByteType>(qBlue(row[x]));
        }
    }
    // size goes in as the most colours wanted and comes back as how many the quantiser used.
    int size = 256;
    out.palette.assign(256, GifColorType{0, 0, 0});
    out.pixels.resize(count);
    if (GifQuantizeBuffer(static_cast<unsigned>(rgb.width()), static_cast<unsigned>(rgb.height()), &size,
                          r.data(), g.data(), b.data(), out.pixels.data(), out.palette.data())
        != GIF_OK)
        return false;
    out.palette.resize(static_cast<std::size_t>(size));
    return true;
}

// The smallest power of two, at least 2, that holds the colours: 1 gives 2, 3 gives 4, 256 gives
// 256.
int PaddedSize(std::size_t colours)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < colours)
        size *= 2;
    return size;
}

bool WriteGif(QIODevice& device, int width, int height, Indexed& data)
{
    int error = 0;
    GifFileType* gif = EGifOpen(&device, WriteToDevice, &error);
    if (!gif)
        return false;
    const int mapSize = PaddedSize(data.palette.size());
    // Padding entries are black, and no pixel refers to them.
    data.palette.resize(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(mapSize, data.palette.data()), GifFreeMapObject);
    // Colour resolution 8, background index 0, and the palette as the global table; the frame
    // covers the whole screen, is not interlaced and has no table of its own.
    bool ok = map && EGifPutScreenDesc(gif, width, height, 8, 0, map.get()) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, data.pixels.data() + static_cast<std::size_t>(y) * width, width) == GIF_OK;
    // The file is closed even after a failed step, so giflib's handle is always freed; success
    // needs both the writes and the close.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

} // namespace

bool EncodeGif(const QImage& image, QIODevice& device)
{
    // The format stores sizes in 16 bits.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return false;
    // RGB32 gives rows of plain 32-bit words, which both indexers read directly.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Indexed data;
    if (!IndexExactly(rgb, data)) {
        // A failed exact try leaves a partial palette and pixels, which are cleared before
        // quantising.
        data = {};
        if (!Quantize(rgb, data))
            return false;
    }
    return WriteGif(device, rgb.width(), rgb.height(), data);
}

} // namespace pakuma
