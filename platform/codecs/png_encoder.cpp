#include "platform/codecs/png_encoder.h"

#include "platform/pixels/straight_alpha.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace pakuma {
namespace {

// 96 dots per inch, what the other formats state too.
constexpr png_uint_32 kDotsPerMeter = 3780;

// Rows converted at a time: little memory, few conversion calls.
constexpr int kBandRows = 64;

struct Sink {
    QIODevice* device;
    bool failed = false;
};

void WriteBytes(png_structp png, png_bytep data, size_t length)
{
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (!sink->failed && sink->device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length))
            != static_cast<qint64>(length))
        sink->failed = true;
}

void Flush(png_structp) {}

// libpng's errors come back through longjmp; its warnings say nothing a
// user could act on.
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The format rows are handed to libpng in: 32-bit words, unpremultiplied
// where there is alpha, as Qt's own PNG writer converts them.
QImage::Format RowFormat(const QImage& image)
{
    return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

// One band of rows in the format libpng is handed, or a null image when
// there is no memory for it.
QImage ConvertBand(const QImage& image, int top, int rows, QImage::Format rowFormat)
{
    if (rowFormat == QImage::Format_ARGB32)
        return StraightAlphaRows(image, top, rows);
    return RowsOf(image, top, rows).convertToFormat(rowFormat);
}

// libpng's state in a function of its own: setjmp may not share a frame
// with objects whose destructors a longjmp would skip.
bool WriteRows(png_structp png, png_infop info, const QImage& image, const PngTuning& tuning, Sink& sink)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const QImage::Format rowFormat = RowFormat(image);
    const bool alpha = rowFormat == QImage::Format_ARGB32;
    png_set_write_fn(png, &sink, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, kDotsPerMeter, kDotsPerMeter, PNG_RESOLUTION_METER);
    png_set_compression_level(png, tuning.level);
    png_set_compression_strategy(png, tuning.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, tuning.filters);
    png_write_info(png, info);
    // A QRgb is 0xAARRGGBB in a native word: B, G, R, A in memory here.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    if (!alpha)
        png_set_filler(png, 0, QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    const bool direct = image.format() == rowFormat;
    QImage band;
    for (int top = 0; top < image.height(); top += kBandRows) {
        const int rows = std::min(kBandRows, image.height() - top);
        if (!direct) {
            band = ConvertBand(image, top, rows, rowFormat);
            if (band.isNull())
                return false;
        }
        for (int y = 0; y < rows; ++y) {
            const uchar* row = direct ? image.constScanLine(top + y) : band.constScanLine(y);
            png_write_row(png, const_cast<png_bytep>(row));
        }
        if (sink.failed)
            return false;
    }
    png_write_end(png, info);
    return !sink.failed;
}

} // namespace

PngTuning TuningOf(PngCompression compression)
{
    switch (compression) {
    case PngCompression::Fast:
        return {6, Z_RLE, PNG_FILTER_SUB};
    case PngCompression::Default:
        return {6, Z_RLE, PNG_FILTER_UP};
    case PngCompression::Best:
        return {9, Z_FILTERED, PNG_ALL_FILTERS};
    }
    return {6, Z_FILTERED, PNG_ALL_FILTERS};
}

bool EncodePng(const QImage& image, QIODevice& device, PngCompression compression)
{
    return EncodePng(image, device, TuningOf(compression));
}

bool EncodePng(const QImage& image, QIODevice& device, const PngTuning& tuning)
{
    if (image.isNull())
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    Sink sink{&device};
    const bool ok = info && WriteRows(png, info, image, tuning, sink);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

} // namespace pakuma
