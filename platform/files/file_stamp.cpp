/*
 * Reads a file's stamp with stat on its byte name on Unix, with nanosecond times, and through
 * QFileInfo elsewhere. WallClockNs gives system_clock time in nanoseconds since the epoch, on the
 * same scale as the stamp's times.
 */
#include "platform/files/file_stamp.h"

#include "platform/files/file_name.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace pakuma {
namespace {

#ifdef Q_OS_UNIX
// For example 2 seconds and 500 nanoseconds give 2'000'000'500; an int64 holds about 292 years of
// nanoseconds either side of the epoch.
std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }
#endif

} // namespace

std::optional<FileStamp> ReadFileStamp(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(FileNameBytes(path).constData(), &st) != 0)
        return std::nullopt;
#ifdef Q_OS_DARWIN
    // macOS names these timespec fields differently from other Unix systems.
    const timespec modified = st.st_mtimespec, changed = st.st_ctimespec;
#else
    const timespec modified = st.st_mtim, changed = st.st_ctim;
#endif
    return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), Nanoseconds(modified), Nanoseconds(changed)};
#else
    // Elsewhere Qt's milliseconds and no inode: a same-size rewrite within
    // one millisecond goes unseen there.
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    // Milliseconds are scaled to nanoseconds, so the last six digits of each time are always zero
    // here.
    return FileStamp{0, 0, info.size(), info.lastModified().toMSecsSinceEpoch() * 1'000'000,
                     info.birthTime().toMSecsSinceEpoch() * 1'000'000};
#endif
}

std::int64_t WallClockNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace pakuma
