/*
 * Reads and writes whole files as raw bytes for tests, and caps how large the process's files may
 * grow while a FileSizeLimit lives. ReadBytes returns a marker text when the file cannot be
 * opened; WriteBytes aborts the process on a failed open or a short write.
 */
#include "tests/file_fixtures.h"

#include <QFile>

#include <csignal>
#include <cstdlib>

namespace pakuma::test {

std::string ReadBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

void WriteBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        std::abort();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // Past the limit, writes fail with EFBIG instead of raising SIGXFSZ.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit capped = m_old;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
}

FileSizeLimit::~FileSizeLimit()
{
    // The old limit comes back before the old SIGXFSZ handler, so no write still under the cap can
    // raise the signal.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

} // namespace pakuma::test
