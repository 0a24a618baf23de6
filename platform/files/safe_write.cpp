#include "platform/files/safe_write.h"

#include "platform/files/in_place_write.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

namespace pakuma {
namespace {

// What lies at the path now: whether something does, and why it is refused.
struct Target {
    bool exists = false;
    QString refusal;
};

Target Inspect(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {false, errno == ENOENT ? QString() : qt_error_string(errno)};
    return {true, NonRegularFileReason(st.st_mode)};
}

QString ContentFailure(const QIODevice& device)
{
    const QString reason = device.errorString();
    return reason.isEmpty() || reason == u"Unknown error" ? QStringLiteral("the data could not be encoded")
                                                          : reason;
}

WriteResult WriteReplacing(QSaveFile& file, const ContentWriter& write)
{
    // commit() overlooks a failure of its own final flush (a full disk), so
    // the flush is made and checked first.
    if (!write(file) || !file.flush()) {
        // After a failed write the file says only "Unknown error"; flushing
        // what it still holds brings the system's reason (a full disk).
        file.flush();
        const QString reason = ContentFailure(file);
        file.cancelWriting();
        return WriteResult::Failure(reason);
    }
    if (!file.commit())
        return WriteResult::Failure(file.errorString());
    return WriteResult::Success();
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const ContentWriter& write)
{
    const Target target = Inspect(path);
    if (!target.refusal.isEmpty())
        return WriteResult::Failure(target.refusal);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly))
        return WriteReplacing(file, write);
    // No temporary file can be made beside it (a folder the user cannot
    // write): an existing file is written in place, its content made first.
    if (!target.exists)
        return WriteResult::Failure(file.errorString());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer))
        return WriteResult::Failure(ContentFailure(buffer));
    return WriteInPlace(path, buffer.data());
}

WriteResult WriteFileSafely(const QString& path, QByteArrayView bytes)
{
    return WriteFileSafely(path, [bytes](QIODevice& device) {
        return device.write(bytes.data(), bytes.size()) == bytes.size();
    });
}

} // namespace pakuma
