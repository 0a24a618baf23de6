#include "app/face_drop.h"

#include "platform/files/file_name.h"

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
        // The path's own bytes: a name that is not UTF-8 comes percent-encoded
        // byte by byte, which toLocalFile() would read as UTF-8 and lose.
        files << FileNameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    return files;
}

} // namespace pakuma
