#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

namespace pakuma {

// The outcome of writing a file. On failure, the reason in the system's own
// words ("Permission denied", "No space left on device") or a short phrase
// where the system gives none (a FIFO or a device at the path).
struct WriteResult {
    bool ok = false;
    QString reason;

    explicit operator bool() const { return ok; }
    static WriteResult Success() { return {true, {}}; }
    static WriteResult Failure(QString why) { return {false, std::move(why)}; }
};

// Produces a file's whole content on the device; false when it cannot.
using ContentWriter = std::function<bool(QIODevice&)>;

// Writes a file so that the path holds either its old content or all of the
// new, never a part:
// - where the folder allows it, into a temporary file beside the path that
//   replaces it once complete;
// - else, for an existing file the user may write, in place: the new length
//   is reserved on the disk before a byte changes, and the old content is
//   put back if the write fails all the same.
// A path naming a directory, FIFO, device or socket is refused untouched.
// No lock is taken; callers that share the file lock around the call.
WriteResult WriteFileSafely(const QString& path, const ContentWriter& write);
WriteResult WriteFileSafely(const QString& path, QByteArrayView bytes);

} // namespace pakuma
