/*
 * Opens a face image's file by its bytes without blocking, checks the type of what was actually
 * opened through fstat, then switches the descriptor back to blocking reads and hands it to the
 * QFile, which from then on owns and closes it. Each failure becomes a LoadProblem, and the
 * descriptor is closed on every path that does not reach the QFile.
 */
#include "platform/files/face_file.h"

#include "platform/files/file_name.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

LoadProblem OpenError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return LoadProblem::Missing;
    // What opening a socket gives.
    return error == ENXIO ? LoadProblem::NotRegularFile : LoadProblem::Unreadable;
}

LoadProblem TypeProblem(mode_t mode)
{
    if (S_ISREG(mode))
        return LoadProblem::None;
    if (S_ISDIR(mode))
        return LoadProblem::NotAnImage;
    if (S_ISFIFO(mode))
        return LoadProblem::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return LoadProblem::Device;
    return LoadProblem::NotRegularFile;
}

} // namespace

LoadProblem OpenFaceFile(const QString& path, QFile& file)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(FileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return OpenError(errno);
    struct stat st {};
    LoadProblem problem = ::fstat(fd, &st) == 0 ? TypeProblem(st.st_mode) : LoadProblem::Unreadable;
    if (problem == LoadProblem::None) {
        // Non-blocking mode was needed only for the open itself; clearing it gives the QFile
        // ordinary blocking reads.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            problem = LoadProblem::Unreadable;
    }
    if (problem == LoadProblem::None && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return LoadProblem::None;
    ::close(fd);
    // A QFile that refuses the descriptor leaves problem at None, so that case still reports
    // Unreadable.
    return problem == LoadProblem::None ? LoadProblem::Unreadable : problem;
}

} // namespace pakuma
