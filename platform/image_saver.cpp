#include "platform/image_saver.h"

#include "platform/image_format.h"

#include <QSaveFile>

namespace pakuma {

bool SaveImageFile(const QImage& image, const QString& path)
{
    const std::optional<ImageFormat> format = FormatForPath(path);
    if (!format || image.isNull())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() overlooks a failure of its own final flush (a full disk), so
    // the flush is made and checked first.
    if (!EncodeImage(image, *format, file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace pakuma
