#pragma once

#include <QString>
#include <QStringList>

namespace pakuma::test {

struct ProgramRun {
    int exitCode = -1;
    QString out;
};

// Runs a program with no display to reach, as "nobody" when asked and
// this process is root, and waits for it.
ProgramRun StartProgram(QString program, QStringList args, bool unprivileged = false);

} // namespace pakuma::test
