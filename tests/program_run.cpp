/*
 * Runs a program as a child process with DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM removed from
 * its environment, waits up to 30 seconds, and returns its exit code and standard output. When
 * unprivileged is asked and this process runs as root, the command is run through setpriv as
 * nobody.
 */
#include "tests/program_run.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <unistd.h>

namespace pakuma::test {

ProgramRun StartProgram(QString program, QStringList args, bool unprivileged)
{
    if (unprivileged && ::geteuid() == 0) {
        // setpriv takes its own options first, then the real program and that program's arguments.
        args = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                           QStringLiteral("--clear-groups"), program} + args;
        program = QStringLiteral("setpriv");
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000));
    // A crash or kill gives -1. Only standard output is read, decoded with the local 8-bit codec.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput())};
}

} // namespace pakuma::test
