/*
 * Sorts command-line arguments into at most two face files, made absolute. Options and extra files
 * are reported on standard error and skipped.
 */
#include "app/startup_files.h"

#include "platform/files/file_name.h"

#include <QTextStream>

namespace pakuma {

QStringList StartupFaceFiles(const QStringList& arguments)
{
    QTextStream err(stderr);
    QStringList files;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            err << "pakuma: unknown option " << ShownFileName(argument) << " ignored\n";
        } else if (files.size() == 2) {
            err << "pakuma: only a spine and a front image are taken; " << ShownFileName(argument) << " ignored\n";
        } else {
            files << AbsoluteFileName(argument);
        }
    }
    return files;
}

} // namespace pakuma
