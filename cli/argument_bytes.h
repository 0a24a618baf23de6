#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace pakuma::cli {

// The command line as text that keeps every byte: UTF-8 is decoded as
// usual, and each byte that is not part of valid UTF-8 becomes a lone
// surrogate U+DC80..U+DCFF, which no decoded text holds.
QStringList ArgumentsKeepingBytes(int argc, const char* const* argv);

// The bytes of one argument (or of part of one) as the shell passed them.
std::string ArgumentBytes(const QString& argument);

} // namespace pakuma::cli
