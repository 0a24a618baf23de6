#include "cli/argument_bytes.h"

#include <cstring>

namespace pakuma::cli {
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
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || c > 0xF4 || length > left)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(p[i]))
            return 0;
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F) || (c == 0xF0 && p[1] < 0x90)
        || (c == 0xF4 && p[1] > 0x8F))
        return 0;
    return length;
}

QString Decode(const char* argument)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(argument);
    const std::size_t size = std::strlen(argument);
    QString text;
    for (std::size_t at = 0; at < size;) {
        const std::size_t length = SequenceLength(bytes + at, size - at);
        if (length == 0) {
            text.append(QChar(char16_t(kEscapeBase + bytes[at])));
            ++at;
        } else {
            text.append(QString::fromUtf8(argument + at, static_cast<qsizetype>(length)));
            at += length;
        }
    }
    return text;
}

} // namespace

QStringList ArgumentsKeepingBytes(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << Decode(argv[i]);
    return arguments;
}

std::string ArgumentBytes(const QString& argument)
{
    std::string bytes;
    QString run; // decoded text waiting to be encoded
    const auto flush = [&] {
        const QByteArray utf8 = run.toUtf8();
        bytes.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
        run.clear();
    };
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const char16_t c = argument.at(i).unicode();
        const bool escaped = c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF
                             && !(i > 0 && QChar::isHighSurrogate(argument.at(i - 1).unicode()));
        if (!escaped) {
            run.append(argument.at(i));
            continue;
        }
        flush();
        bytes.push_back(static_cast<char>(c - kEscapeBase));
    }
    flush();
    return bytes;
}

} // namespace pakuma::cli
