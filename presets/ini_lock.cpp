#include "presets/ini_lock.h"

#include "platform/files/file_name.h"

#include "platform/files/in_place_write.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include <cerrno>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

// One operation holds its locks for milliseconds. A lock file older than
// this belongs to a program that hangs or died on another machine; one of
// a dead local process is taken over at once.
constexpr int kStaleMs = 20000;
constexpr int kWaitMs = 30000;
constexpr unsigned long kPollMs = 5;
constexpr int kSidePollMs = 50;

thread_local const std::atomic<bool>* t_cancelled = nullptr;

bool Cancelled() { return t_cancelled && t_cancelled->load(); }

QString Locked() { return QCoreApplication::translate("Presets", "another program keeps the preset file locked"); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

CancelLockWaits::CancelLockWaits(const std::atomic<bool>& cancelled)
    : m_outer(std::exchange(t_cancelled, &cancelled))
{
}

CancelLockWaits::~CancelLockWaits() { t_cancelled = m_outer; }

IniLock::IniLock(const QString& path, Kind kind)
{
    if (kind == Kind::Change && !TakeSideLock(path))
        return;
    OpenAndLock(path, kind);
}

IniLock::~IniLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock on the file
}

bool IniLock::TakeSideLock(const QString& path)
{
    m_sideLock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    m_sideLock->setStaleLockTime(kStaleMs);
    const QDeadlineTimer deadline(kWaitMs);
    bool locked = m_sideLock->tryLock(0);
    while (!locked && m_sideLock->error() == QLockFile::LockFailedError && !deadline.hasExpired() && !Cancelled())
        locked = m_sideLock->tryLock(kSidePollMs);
    if (locked)
        return true;
    if (m_sideLock->error() == QLockFile::LockFailedError) {
        m_error = Cancelled() ? LockWaitCancelled() : Locked();
        return false;
    }
    // No lock file can be made here (a folder without write access, a
    // read-only disk): the lock on the file itself has to do.
    m_sideLock.reset();
    return true;
}

void IniLock::OpenAndLock(const QString& path, Kind kind)
{
    const QByteArray name = FileNameBytes(path);
    const int operation = (kind == Kind::Read ? LOCK_SH : LOCK_EX) | LOCK_NB;
    const QDeadlineTimer deadline(kWaitMs);
    for (;;) {
        // Non-blocking, so that a FIFO at the path cannot stall the open.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            m_error = qt_error_string(errno);
            return;
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            m_error = S_ISREG(opened.st_mode) ? qt_error_string(errno) : NonRegularFileReason(opened.st_mode);
            ::close(fd);
            return;
        }
        int rc = ::flock(fd, operation);
        while (rc != 0 && errno == EWOULDBLOCK && !deadline.hasExpired() && !Cancelled()) {
            QThread::msleep(kPollMs);
            rc = ::flock(fd, operation);
        }
        if (rc != 0 && errno != ENOLCK && errno != EINVAL) {
            m_error = errno != EWOULDBLOCK ? qt_error_string(errno) : Cancelled() ? LockWaitCancelled() : Locked();
            ::close(fd);
            return;
        }
        // A writer may have replaced the file while this one waited.
        struct stat current {};
        if (::stat(name.constData(), &current) == 0 && SameFile(current, opened)) {
            m_fd = fd;
            return;
        }
        ::close(fd);
        if (deadline.hasExpired() || Cancelled()) {
            m_error = Cancelled() ? LockWaitCancelled() : Locked();
            return;
        }
    }
}

bool IniLock::ReadAll(QByteArray& bytes)
{
    QByteArray read;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_error = qt_error_string(errno);
            return false;
        }
        if (n == 0)
            break;
        read.append(buffer, static_cast<qsizetype>(n));
    }
    bytes = std::move(read);
    return true;
}

} // namespace pakuma
