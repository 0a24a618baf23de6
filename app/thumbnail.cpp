#include "app/thumbnail.h"

#include "platform/nearest_stretch.h"
#include "platform/reduced_loader.h"
#include "platform/surface.h"

namespace pakuma {

QSize ThumbnailSize(QSize image, QSize box)
{
    const int iw = image.width(), ih = image.height();
    const int w = box.width(), h = box.height();
    if (iw <= w && ih <= h)
        return image;
    const double rW = static_cast<double>(iw) / w;
    const double rH = static_cast<double>(ih) / h;
    if (rW > rH)
        return {w, static_cast<int>(ih / rW)};
    return {static_cast<int>(iw / rH), h};
}

QImage MakeThumbnail(const Image& image, QSize box)
{
    const QSize size = ThumbnailSize({image.Width(), image.Height()}, box);
    Surface surface;
    if (image.IsEmpty() || !surface.Create(size.width(), size.height()))
        return {};
    StretchImage(surface, image, {0, 0, size.width(), size.height()});
    return surface.Image().copy();
}

QImage LoadThumbnail(const QString& path, QSize box)
{
    const Image reduced = LoadImageReduced(path, [box](QSize full) { return ThumbnailSize(full, box); });
    return MakeThumbnail(reduced, box);
}

} // namespace pakuma
