#include "platform/codecs/load_steps.h"

#include "platform/codecs/image_loader.h"

namespace pakuma {

Image LoadReducedCopy(const QString& path, const std::function<QSize(QSize)>& sizeFor)
{
    // The header check keeps a hostile file from reaching sizeFor or a
    // decoder; the face loader then reads every format the faces do, with
    // its colours turned into sRGB, a JPEG reduced while it is decoded.
    if (ProbeImageFile(path) != LoadProblem::None)
        return {};
    const QSize full = ImageFileSize(path);
    if (full.isEmpty())
        return {};
    const QSize reduced = sizeFor(full);
    if (reduced.isEmpty())
        return {};
    Image loaded = LoadImage(path, {.leastSize = reduced});
    if (loaded.IsEmpty())
        return {};
    QImage picture = std::move(loaded).Take();
    if (picture.size() != reduced)
        picture = picture.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return Image(std::move(picture));
}

} // namespace pakuma
