#include "platform/files/in_place_write.h"

#include "platform/files/file_name.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

WriteResult Failure(int error) { return WriteResult::Failure(qt_error_string(error)); }

// Closes the descriptor however the write ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    // 0 or the error number: closing can still report a late write error.
    int Close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Each returns 0 or the error number.
int WriteAt(int fd, const char* data, off_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, static_cast<std::size_t>(size), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        data += n;
        size -= n;
        offset += n;
    }
    return 0;
}

int ReadAll(int fd, off_t size, QByteArray& out)
{
    out.resize(static_cast<qsizetype>(size));
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, out.data() + done, static_cast<std::size_t>(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(static_cast<qsizetype>(done));
    return 0;
}

// Claims the disk blocks for newSize bytes before any old byte changes.
int Reserve(int fd, off_t oldSize, off_t newSize)
{
    if (newSize <= oldSize)
        return 0;
    int error = ::posix_fallocate(fd, 0, newSize);
    if (error == EINVAL || error == EOPNOTSUPP) {
        // The file system cannot reserve: zeros written past the end claim the blocks.
        static const char zeros[65536] = {};
        error = 0;
        for (off_t at = oldSize; at < newSize && error == 0; at += off_t{sizeof zeros})
            error = WriteAt(fd, zeros, std::min<off_t>(sizeof zeros, newSize - at), at);
    }
    // A failed claim may have lengthened the file; the old bytes are intact either way.
    struct stat st {};
    if (error != 0 && ::fstat(fd, &st) == 0 && st.st_size != oldSize) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd, oldSize);
    }
    return error;
}

// Writes bytes from the start of a file of currentSize, synced and cut to length.
int Overwrite(int fd, QByteArrayView bytes, off_t currentSize)
{
    const off_t size = static_cast<off_t>(bytes.size());
    if (const int error = WriteAt(fd, bytes.data(), size, 0))
        return error;
    // Synced before the cut, so that the file is never shorter than its new bytes.
    if (::fsync(fd) != 0)
        return errno;
    if (size < currentSize && (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0))
        return errno;
    return 0;
}

} // namespace

QString NonRegularFileReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return qt_error_string(EISDIR);
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("SaveProblem", "it is a FIFO, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("SaveProblem", "it is a device, not a regular file");
    return QCoreApplication::translate("SaveProblem", "it is not a regular file");
}

WriteResult WriteInPlace(const QString& path, QByteArrayView bytes)
{
    // Opened for reading too, to keep the old bytes; never truncated here.
    FileDescriptor fd(::open(FileNameBytes(path).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Get() < 0)
        return Failure(errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        return Failure(errno);
    if (const QString refusal = NonRegularFileReason(st.st_mode); !refusal.isEmpty())
        return WriteResult::Failure(refusal);
    QByteArray old;
    if (const int error = ReadAll(fd.Get(), st.st_size, old))
        return Failure(error);
    const off_t oldSize = static_cast<off_t>(old.size());
    const off_t newSize = static_cast<off_t>(bytes.size());
    if (const int error = Reserve(fd.Get(), oldSize, newSize))
        return Failure(error);
    if (const int error = Overwrite(fd.Get(), bytes, std::max(oldSize, newSize))) {
        Overwrite(fd.Get(), old, std::max(oldSize, newSize)); // best effort: the first error is the one to report
        return Failure(error);
    }
    if (const int error = fd.Close())
        return Failure(error);
    return WriteResult::Success();
}

} // namespace pakuma
