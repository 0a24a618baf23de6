#pragma once

#include <QImage>

namespace pakuma {

// Premultiplied pixels back to straight colour, each channel times 255 over
// alpha, rounded to the nearest. Qt's own conversion picks a SIMD path by
// processor and some of them round differently, so the same picture would
// give different files on different machines; this gives the same bytes
// everywhere.
void UnpremultiplyRow(const QRgb* in, QRgb* out, int count);

// The rows [top, top + rows) of the image, sharing its pixels.
QImage RowsOf(const QImage& image, int top, int rows);

// The same rows as straight-alpha ARGB32, or a null image when there is no
// memory for them.
QImage StraightAlphaRows(const QImage& image, int top, int rows);

} // namespace pakuma
