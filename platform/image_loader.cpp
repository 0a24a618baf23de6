#include "platform/image_loader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace pakuma {
namespace {

bool IsJpeg(const QByteArray& data)
{
    return data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xFF
        && static_cast<unsigned char>(data[1]) == 0xD8 && static_cast<unsigned char>(data[2]) == 0xFF;
}

// libjpeg pads a cut-off stream with grey and calls it a warning. Entropy
// coded data never holds the end-of-image marker, so a complete file has
// one after its last start-of-scan marker.
bool JpegComplete(const QByteArray& data)
{
    const qsizetype scan = data.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return scan >= 0 && data.indexOf(QByteArrayView("\xFF\xD9", 2), scan) >= 0;
}

} // namespace

Image LoadImageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.isEmpty() || (IsJpeg(data) && !JpegComplete(data)))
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
