/*
 * Converts between raw file-name bytes and QString without losing any byte: valid UTF-8 is decoded
 * as usual, each other byte is stored as U+DC00 plus that byte, and FileNameBytes reverses this.
 * The remaining functions reach the file system through those bytes (stat, open, readlink, getcwd)
 * rather than through Qt's own name encoding.
 */
#include "platform/files/file_name.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at p, or 0 where there is none
// (a stray byte, a cut, overlong or surrogate sequence, beyond U+10FFFF).
std::size_t SequenceLength(const unsigned char* p, std::size_t left)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    // Lead bytes 0xC0 and 0xC1 give 0 because any two-byte sequence they start would be overlong;
    // a lone continuation byte 0x80..0xBF also gives 0.
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || length > left)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    // These second-byte bounds reject overlong three- and four-byte forms, the surrogates that
    // 0xED would encode, and code points above U+10FFFF after 0xF4; for example ED A0 80 gives 0.
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) || (c == 0xF0 && p[1] < 0x90)
        || (c == 0xF4 && p[1] > 0x8F))
        return 0;
    return length;
}

// The byte an escaped character at i stands for, or -1 for ordinary text
// (a low surrogate after a high one is half of a real character).
int EscapedByte(const QString& name, qsizetype i)
{
    const char16_t c = name.at(i).unicode();
    // Only U+DC80..U+DCFF counts, since bytes below 0x80 are always valid UTF-8 and are never
    // escaped.
    const bool escaped = c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF
                         && !(i > 0 && QChar::isHighSurrogate(name.at(i - 1).unicode()));
    return escaped ? int(c - kEscapeBase) : -1;
}

} // namespace

QString FileNameFromBytes(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<std::size_t>(bytes.size());
    QString text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = SequenceLength(p + at, size - at);
        if (length == 0) {
            // Only bytes 0x80..0xFF reach here, as any byte below 0x80 is a sequence of length 1;
            // byte 0xE9 becomes U+DCE9.
            text.append(QChar(char16_t(kEscapeBase + p[at])));
            ++at;
        } else {
            text.append(QString::fromUtf8(bytes.data() + at, static_cast<qsizetype>(length)));
            at += length;
        }
    }
    return text;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray bytes;
    qsizetype runStart = 0; // ordinary text waiting to be encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        const int byte = EscapedByte(name, i);
        if (byte < 0)
            continue;
        // The ordinary text since the last escape is encoded as one run, then the raw byte
        // follows: "caf", U+DCE9, ".jpg" gives 63 61 66 E9 2E 6A 70 67.
        bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
        bytes += char(byte);
        runStart = i + 1;
    }
    return bytes + QStringView(name).mid(runStart).toUtf8();
}

QString ShownFileName(const QString& name)
{
    QString shown;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const int byte = EscapedByte(name, i);
        if (byte < 0)
            shown += name.at(i);
        else
            shown += QStringLiteral("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
    }
    return shown;
}

QString AbsoluteFileName(const QString& name)
{
    if (name.startsWith(u'/'))
        return QDir::cleanPath(name);
    QByteArray folder(PATH_MAX, '\0');
    // getcwd leaves a NUL-terminated name, and the view built from the const char* ends at that
    // NUL; when getcwd fails, Qt's current path is used, which does not keep bytes that are not
    // UTF-8.
    const QString working = ::getcwd(folder.data(), std::size_t(folder.size())) ? FileNameFromBytes(folder.constData())
                                                                                  : QDir::currentPath();
    return QDir::cleanPath(working + u'/' + name);
}

PathStatus StatusOf(const QString& path)
{
    struct stat st {};
    // stat follows links; when it fails, every field keeps its default of false or 0.
    if (::stat(FileNameBytes(path).constData(), &st) != 0)
        return {};
    return {true, S_ISREG(st.st_mode), S_ISDIR(st.st_mode), std::int64_t(st.st_size)};
}

QString OpenForReading(const QString& path, QFile& file)
{
    const int fd = ::open(FileNameBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return qt_error_string(errno);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    ::close(fd);
    return file.errorString();
}

QByteArray FollowLinks(QByteArray path)
{
    for (int hop = 0; hop < 40; ++hop) {
        QByteArray target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (length < 0)
            return path;
        // readlink does not add a terminating NUL, so the buffer is cut to the length it returned.
        target.truncate(length);
        const qsizetype slash = path.lastIndexOf('/');
        // A relative target is resolved against the link's own folder: "/a/b/link" pointing to
        // "pic.png" becomes "/a/b/pic.png".
        path = target.startsWith('/') || slash < 0 ? target : path.left(slash + 1) + target;
    }
    return path;
}

QByteArray FolderOfName(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    // "pic.png" gives ".", "/pic.png" gives "/", "/a/b/pic.png" gives "/a/b".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace pakuma
