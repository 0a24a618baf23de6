/*
 * Turns the raw bytes of argv into QStrings and back through the file-name byte conversions, so an
 * argument keeps the bytes the shell passed.
 */
#include "cli/argument_bytes.h"

#include "platform/files/file_name.h"

namespace pakuma::cli {

QStringList ArgumentsKeepingBytes(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNameFromBytes(argv[i]);
    return arguments;
}

std::string ArgumentBytes(const QString& argument) { return FileNameBytes(argument).toStdString(); }

} // namespace pakuma::cli
