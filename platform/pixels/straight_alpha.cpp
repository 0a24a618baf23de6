/*
 * Turns premultiplied rows back into straight-alpha ARGB32 with one fixed rounding, so the bytes
 * match on every machine. StraightAlphaRows runs UnpremultiplyRow on each row of a premultiplied
 * image; other formats get a RowsOf view, which shares the image's pixels, converted by Qt.
 */
#include "platform/pixels/straight_alpha.h"

#include <algorithm>

namespace pakuma {

void UnpremultiplyRow(const QRgb* in, QRgb* out, int count)
{
    for (int i = 0; i < count; ++i) {
        const uint alpha = qAlpha(in[i]);
        if (alpha == 255 || alpha == 0) {
            out[i] = alpha == 0 ? 0 : in[i];
            continue;
        }
        // Example: alpha 128 and stored red 64 give (64*255 + 64) / 128 = 128; the min caps a
        // channel larger than alpha at 255.
        const auto straight = [alpha](uint c) { return std::min(255u, (c * 255 + alpha / 2) / alpha); };
        out[i] = qRgba(int(straight(qRed(in[i]))), int(straight(qGreen(in[i]))), int(straight(qBlue(in[i]))),
                       int(alpha));
    }
}

QImage StraightAlphaRows(const QImage& image, int top, int rows)
{
    if (image.format() == QImage::Format_ARGB32_Premultiplied) {
        QImage band(image.width(), rows, QImage::Format_ARGB32);
        // If the band could not be allocated it is null, no row is written, and the null image is
        // returned.
        for (int y = 0; !band.isNull() && y < rows; ++y)
            UnpremultiplyRow(reinterpret_cast<const QRgb*>(image.constScanLine(top + y)),
                             reinterpret_cast<QRgb*>(band.scanLine(y)), image.width());
        return band;
    }
    return RowsOf(image, top, rows).convertToFormat(QImage::Format_ARGB32);
}

QImage RowsOf(const QImage& image, int top, int rows)
{
    QImage view(image.constScanLine(top), image.width(), rows, image.bytesPerLine(), image.format());
    view.setColorTable(image.colorTable());
    return view;
}

} // namespace pakuma
