/*
 * ThumbnailSize fits an image into the box, and ThumbnailPixels scales that by the screen's device
 * pixel ratio. MakeThumbnail stretches the image onto a surface of those pixels. LoadThumbnail has
 * the decoder reduce the image to that size first.
 */
#include "app/thumbnail.h"

#include "platform/pixels/nearest_stretch.h"
#include "platform/codecs/image_loader.h"
#include "platform/pixels/surface.h"

namespace pakuma {

QSize ThumbnailSize(QSize image, QSize box)
{
    const int iw = image.width(), ih = image.height();
    const int w = box.width(), h = box.height();
    if (iw <= w && ih <= h)
        return image;
    const double rW = static_cast<double>(iw) / w;
    const double rH = static_cast<double>(ih) / h;
    // E.g. 400x100 in a 100x50 box: rW 4 is more than rH 2, so the result is 100x25.
    if (rW > rH)
        return {w, static_cast<int>(ih / rW)};
    return {static_cast<int>(iw / rH), h};
}

QSize ThumbnailPixels(QSize image, QSize box, qreal ratio)
{
    const QSize shown = ThumbnailSize(image, box);
    if (ratio <= 1)
        return shown;
    const QSize wanted(qRound(shown.width() * ratio), qRound(shown.height() * ratio));
    // Once either side would reach the image's own, the whole image is used instead of enlarging
    // it.
    return wanted.width() >= image.width() || wanted.height() >= image.height() ? image : wanted;
}

QImage MakeThumbnail(const Image& image, QSize box, qreal ratio)
{
    const QSize full(image.Width(), image.Height());
    const QSize shown = ThumbnailSize(full, box);
    const QSize size = ThumbnailPixels(full, box, ratio);
    Surface surface;
    // An empty image, a box that leaves no room, or a surface that cannot be created each give a
    // null image.
    if (image.IsEmpty() || shown.isEmpty() || !surface.Create(size.width(), size.height()))
        return {};
    StretchImage(surface, image, {0, 0, size.width(), size.height()});
    QImage thumbnail = surface.Image().copy();
    // Shown at its size in the box, whatever pixels it holds.
    thumbnail.setDevicePixelRatio(qreal(size.width()) / shown.width());
    return thumbnail;
}

QImage LoadThumbnail(const QString& path, QSize box, qreal ratio)
{
    // Decoded reduced to no less than the thumbnail's pixels.
    const Image reduced =
        LoadImage(path, {.reducedTo = [box, ratio](QSize full) { return ThumbnailPixels(full, box, ratio); }});
    return MakeThumbnail(reduced, box, ratio);
}

} // namespace pakuma
