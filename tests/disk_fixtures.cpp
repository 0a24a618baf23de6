/*
 * Test helpers for full-disk and permission cases. SmallDisk mounts a size-limited tmpfs over a
 * temporary folder it keeps, then unmounts the tmpfs and deletes the folder on destruction.
 * RunUnprivileged runs a body as "nobody" in a forked child when this process is root, and passes
 * the body's string back through a pipe. OpenToEveryone chmods a folder so that the child can use
 * it.
 */
#include "tests/disk_fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace pakuma::test {

SmallDisk::SmallDisk(int kilobytes)
{
    QTemporaryDir dir;
    // The folder must outlive dir because it becomes the mount point; the destructor deletes it
    // instead.
    dir.setAutoRemove(false);
    m_path = dir.path();
    // mode=0777 lets the unprivileged child write on the disk too.
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0777";
    // Without root the mount fails, m_mounted stays false, and the folder remains an ordinary
    // folder.
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH detaches the mount even if files on it are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    QDir(m_path).removeRecursively();
}

void SmallDisk::FillUp()
{
    QFile filler(FilePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        std::abort();
    const QByteArray block(4096, 'f');
    // Writes 4096-byte blocks until a short write or a failed flush shows the disk is full. The
    // flush after each block makes the disk fill up here rather than at close.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& body)
{
    if (::geteuid() != 0)
        return body();
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const passwd* nobody = ::getpwnam("nobody");
        // 65534 is used when the system has no "nobody" entry.
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        // Supplementary groups and the gid are dropped before the uid, because after setuid the
        // process may no longer change them. Exit code 2 marks a failed drop.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const std::string out = body();
        const bool sent = ::write(channel[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        ::_exit(sent ? 0 : 3);
    }
    ::close(channel[1]);
    // The parent has already closed its write end, so read reaches end of file once the child
    // exits; otherwise the loop would never end.
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    // A failed fork, a child killed by a signal, and any non-zero exit (2 or 3 above) all give
    // nullopt.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

void OpenToEveryone(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0777);
}

} // namespace pakuma::test
