/*
 * Takes each chunk of UTF-16 text a stream hands over, passes it through ShownFileName to UTF-8,
 * and writes the bytes straight to the descriptor, with no buffering of its own.
 */
#include "cli/shown_output.h"

#include "platform/files/file_name.h"

#include <cerrno>
#include <unistd.h>

namespace pakuma::cli {

ShownOutput::ShownOutput(int fd)
    : m_fd(fd)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ShownOutput::writeData(const char* data, qint64 length)
{
    QString text = std::exchange(m_held, QString())
        + QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(length / qint64(sizeof(QChar))));
    // A surrogate pair split between two writes is kept whole: the high half waits in m_held and
    // is put before the next chunk.
    if (!text.isEmpty() && text.back().isHighSurrogate()) {
        m_held = text.back();
        text.chop(1);
    }
    const QByteArray bytes = ShownFileName(text).toUtf8();
    for (qsizetype done = 0; done < bytes.size();) {
        // Loops until every byte is out, retrying a write cut short by a signal; any other failure
        // or a zero-byte write reports -1.
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        done += n;
    }
    return length;
}

} // namespace pakuma::cli
