#include "platform/image_loader.h"

#include "platform/image_completeness.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace pakuma {

Image LoadImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.isEmpty() || !LooksComplete(data))
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(kImageAllocationLimitMb);
    QImageReader reader(&buffer);
    reader.setAutoTransform(false);
    QImage decoded;
    if (!reader.read(&decoded))
        return {};
    return Image(std::move(decoded));
}

} // namespace pakuma
