#pragma once

#include "platform/codecs/image.h"

#include <QImage>
#include <QSize>

namespace pakuma {

// The size an image of `image` pixels takes in a thumbnail box: never
// enlarged; otherwise scaled to fit along the side that overflows more,
// the other side truncated. A tie fits the height.
QSize ThumbnailSize(QSize image, QSize box);

// The pixels a thumbnail of `image` pixels gets on a screen of the given
// device pixel ratio: its size in the box times the ratio, but never more
// than the image has.
QSize ThumbnailPixels(QSize image, QSize box, qreal ratio);

// The image stretched to its thumbnail size without smoothing, with as many
// pixels as the screen shows there (its device pixel ratio set to match);
// null for an image that could not be decoded.
QImage MakeThumbnail(const Image& image, QSize box, qreal ratio = 1);

// The thumbnail of an image file, decoded at its thumbnail size rather
// than whole; null for a file that cannot be decoded.
QImage LoadThumbnail(const QString& path, QSize box, qreal ratio = 1);

} // namespace pakuma
