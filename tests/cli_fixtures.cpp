/*
 * Gives each command-line test a temporary folder holding a pattern spine and a photo-like front,
 * runs the renderer executable with placeholders expanded, and builds argument lists from those
 * parts.
 */
#include "tests/cli_fixtures.h"

#include "tests/fixtures.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace pakuma::test {

CliRun::CliRun()
{
    left = WriteImage(dir, QStringLiteral("spine.png"), PatternImage(30, 90));
    right = WriteImage(dir, QStringLiteral("front.jpg"), PhotoLikeImage(120, 180));
}

CliResult CliRun::Run(const QStringList& args) const
{
    QStringList expanded;
    // Each argument is a copy, so replace can edit it in place; a placeholder may sit inside a
    // longer argument, as in "{dir}/box.png".
    for (QString a : args)
        expanded << a.replace(QStringLiteral("{dir}"), dir.path())
                        .replace(QStringLiteral("{left}"), left)
                        .replace(QStringLiteral("{right}"), right);
    QProcess process;
    process.start(QStringLiteral(PAKUMA_RENDER_EXE), expanded);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QStringList Basic(const QString& out)
{
    return {QStringLiteral("--left"), QStringLiteral("{left}"), QStringLiteral("--right"), QStringLiteral("{right}"),
            QStringLiteral("-o"), QStringLiteral("{dir}/") + out};
}

QStringList Plus(QStringList a, const QStringList& more) { return a << more; }

} // namespace pakuma::test
