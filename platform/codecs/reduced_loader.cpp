#include "platform/codecs/reduced_loader.h"

#include "platform/files/face_file.h"
#include "platform/codecs/image_loader.h"

#include <QFile>
#include <QImageReader>

namespace pakuma {

Image LoadImageReduced(const QString& path, const std::function<QSize(QSize)>& sizeFor)
{
    // The header check keeps a hostile file from making the reader below
    // allocate what its header claims.
    if (ProbeImageFile(path) != LoadProblem::None)
        return {};
    QFile file;
    if (OpenFaceFile(path, file) != LoadProblem::None)
        return {};
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
    QImageReader reader(&file);
    reader.setAutoTransform(false);
    // The size comes from the header where the format tells it; otherwise
    // the picture is reduced once it is decoded.
    const QSize full = reader.size();
    if (full.isValid()) {
        const QSize reduced = sizeFor(full);
        if (reduced.isEmpty())
            return {};
        if (reduced != full)
            reader.setScaledSize(reduced);
    }
    QImage decoded;
    if (!reader.read(&decoded))
        return {};
    if (!full.isValid()) {
        const QSize reduced = sizeFor(decoded.size());
        if (reduced.isEmpty())
            return {};
        decoded = decoded.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return Image(std::move(decoded));
}

} // namespace pakuma
