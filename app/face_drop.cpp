#include "app/face_drop.h"

#include <QMimeData>
#include <QUrl>

namespace pakuma {

QStringList DroppedFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace pakuma
