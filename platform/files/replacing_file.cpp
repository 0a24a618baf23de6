/*
 * Replaces a file by writing to a hidden temporary in the same folder as the real target (links
 * followed), then renaming it over the target. Open creates the temporary and copies the target's
 * permission bits; data goes to m_file between Open and Commit; Commit flushes, syncs and renames.
 * Cancel, which Fail and the destructor also run, closes the file and unlinks any temporary still
 * left.
 */
#include "platform/files/replacing_file.h"

#include "platform/files/file_name.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {

ReplacingFile::ReplacingFile(QString path)
    : m_path(std::move(path))
{
}

ReplacingFile::~ReplacingFile() { Cancel(); }

bool ReplacingFile::Fail(int error)
{
    m_error = qt_error_string(error);
    Cancel();
    return false;
}

bool ReplacingFile::Open()
{
    m_target = FollowLinks(FileNameBytes(m_path));
    struct stat existing {};
    const bool exists = ::stat(m_target.constData(), &existing) == 0;
    // A target that exists but may not be written is refused before any temporary is made.
    if (exists && ::access(m_target.constData(), W_OK) != 0)
        return Fail(errno);
    // A hidden name of the target's own, in its folder, so that the rename
    // stays on one file system.
    const qsizetype slash = m_target.lastIndexOf('/');
    const QByteArray folder = FolderOfName(m_target);
    const QByteArray name = m_target.mid(slash + 1);
    int fd = -1;
    // O_EXCL never reuses an existing name: EEXIST tries another random base-36 suffix, up to 100
    // times, and any other error stops at once.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        m_temporary = folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        m_temporary.clear();
        return Fail(error);
    }
    // Only the permission bits, setuid, setgid and sticky included, are copied; owner and group
    // are not.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail(error);
    }
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Fail(EIO);
    }
    return true;
}

bool ReplacingFile::Commit()
{
    if (!m_file.isOpen())
        return false;
    if (!m_file.flush()) {
        // A flush failure is reported with QFile's own reason, as errno need not describe it.
        m_error = m_file.errorString();
        Cancel();
        return false;
    }
    if (::fdatasync(m_file.handle()) != 0)
        return Fail(errno);
    m_file.close();
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return Fail(errno);
    // Cleared after the rename so that a later Cancel, such as the destructor's, does not unlink
    // this name, which is now the target.
    m_temporary.clear();
    return true;
}

void ReplacingFile::Cancel()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

} // namespace pakuma
