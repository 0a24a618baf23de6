// What both programs answer at once, before any window or render.
#include "pakuma_version.h"
#include "tests/program_run.h"

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

using test::ProgramRun;
using test::StartProgram;

// Each option is tried on both executables with no display. Each must exit 0 and print its own
// name, one space, the build's version and a newline.
TEST(InfoOptions, BothProgramsAnswerVersionWithoutADisplay)
{
    const QString version = QStringLiteral(PAKUMA_VERSION);
    for (const QString& option : {QStringLiteral("--version"), QStringLiteral("-v")}) {
        const ProgramRun window = StartProgram(QStringLiteral(PAKUMA_EXE), {option});
        EXPECT_EQ(window.exitCode, 0);
        EXPECT_EQ(window.out, QStringLiteral("pakuma %1\n").arg(version));
        const ProgramRun cli = StartProgram(QStringLiteral(PAKUMA_RENDER_EXE), {option});
        EXPECT_EQ(cli.exitCode, 0);
        EXPECT_EQ(cli.out, QStringLiteral("pakuma-render %1\n").arg(version));
    }
}

TEST(InfoOptions, BothHelpsNameThePresetFileBesideAWritableProgramFolder)
{
    for (const char* program : {PAKUMA_EXE, PAKUMA_RENDER_EXE}) {
        const ProgramRun help = StartProgram(QString::fromLocal8Bit(program), {QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0) << program;
        // The help is expected to name preset.ini in the executable's absolute folder, followed by
        // a newline and an opening parenthesis.
        const QString beside = QFileInfo(QString::fromLocal8Bit(program)).absolutePath() + QStringLiteral("/preset.ini");
        EXPECT_TRUE(help.out.contains(QStringLiteral("Presets: %1\n(").arg(beside))) << help.out.toStdString();
    }
    // Only the window program's help is checked for the SPINE placeholder.
    EXPECT_TRUE(StartProgram(QStringLiteral(PAKUMA_EXE), {QStringLiteral("--help")}).out.contains(QStringLiteral("[SPINE]")));
}

} // namespace
} // namespace pakuma
