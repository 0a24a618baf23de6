#include "platform/files/safe_write.h"

#include "platform/files/file_name.h"
#include "platform/files/in_place_write.h"
#include "platform/files/replacing_file.h"

#include <QBuffer>
#include <QCoreApplication>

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
    if (::stat(FileNameBytes(path).constData(), &st) != 0)
        return {false, errno == ENOENT ? QString() : qt_error_string(errno)};
    return {true, NonRegularFileReason(st.st_mode)};
}

// Qt's words for a device error it cannot name, in English or in the
// language of Qt's own translation.
bool Unnamed(const QString& reason)
{
    const char* const unknown = "Unknown error";
    return reason.isEmpty() || reason == QLatin1String(unknown) ||
        reason == QCoreApplication::translate("QIODevice", unknown);
}

QString ContentFailure(const QIODevice& device)
{
    const QString reason = device.errorString();
    return Unnamed(reason) ? QCoreApplication::translate("SaveProblem", "the data could not be encoded") : reason;
}

WriteResult WriteReplacing(ReplacingFile& file, const ContentWriter& write)
{
    if (!write(file.Device()) || !file.Device().flush()) {
        // After a failed write the file may say only "Unknown error";
        // flushing what it still holds brings the system's reason (a full disk).
        file.Device().flush();
        const QString reason = ContentFailure(file.Device());
        file.Cancel();
        return WriteResult::Failure(reason);
    }
    if (!file.Commit())
        return WriteResult::Failure(file.ErrorString());
    return WriteResult::Success();
}

} // namespace

WriteResult WriteFileSafely(const QString& path, const ContentWriter& write)
{
    const Target target = Inspect(path);
    if (!target.refusal.isEmpty())
        return WriteResult::Failure(target.refusal);
    ReplacingFile file(path);
    if (file.Open())
        return WriteReplacing(file, write);
    // No temporary file can be made beside it (a folder the user cannot
    // write): an existing file is written in place, its content made first.
    if (!target.exists)
        return WriteResult::Failure(file.ErrorString());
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
