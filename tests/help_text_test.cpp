// The two programs' help as a terminal shows it, and what pakuma-render
// says about a command line it cannot parse.
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>

namespace pakuma {
namespace {

struct Printed {
    int exitCode = -1;
    QString out;
    QString err;
};

Printed Start(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

struct HelpCase {
    const char* name;
    const char* program;
    const char* option;
};

class HelpText : public testing::TestWithParam<HelpCase> {};

// The usage line and the preset file's path show the program's folder; an
// installed copy shows /usr/bin (and its presets under the home folder), so
// the lines are measured as that copy prints them.
TEST_P(HelpText, EveryLineFitsIn80Columns)
{
    const QString program = QString::fromLatin1(GetParam().program);
    const Printed help = Start(program, {QString::fromLatin1(GetParam().option)});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    const QString shown = QString(help.out).replace(QFileInfo(program).absolutePath(), QStringLiteral("/usr/bin"));
    const QStringList lines = shown.split(u'\n');
    EXPECT_GT(lines.size(), 5);
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 80) << line.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("--help-all"))) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpText,
                         testing::Values(HelpCase{"render_help", PAKUMA_RENDER_EXE, "--help"},
                                         HelpCase{"render_help_all", PAKUMA_RENDER_EXE, "--help-all"},
                                         HelpCase{"window_help", PAKUMA_EXE, "--help"},
                                         HelpCase{"window_help_all", PAKUMA_EXE, "--help-all"}),
                         [](const testing::TestParamInfo<HelpCase>& param) { return std::string(param.param.name); });

// --help-all is --help with the options every Qt program takes.
TEST(HelpText, HelpAllAddsQtsOwnOptions)
{
    for (const char* program : {PAKUMA_RENDER_EXE, PAKUMA_EXE}) {
        const Printed help = Start(QString::fromLatin1(program), {QStringLiteral("--help")});
        const Printed all = Start(QString::fromLatin1(program), {QStringLiteral("--help-all")});
        ASSERT_EQ(all.exitCode, 0) << program;
        EXPECT_FALSE(help.out.contains(QStringLiteral("--qmljsdebugger"))) << program;
        EXPECT_TRUE(all.out.contains(QStringLiteral("--qmljsdebugger"))) << all.out.toStdString();
        EXPECT_TRUE(all.out.startsWith(help.out.left(help.out.indexOf(QStringLiteral("Options:"))))) << program;
    }
}

struct UsageError {
    const char* name;
    QStringList args;
    const char* err;
};

class RenderUsageError : public testing::TestWithParam<UsageError> {};

TEST_P(RenderUsageError, PointsToTheHelp)
{
    const Printed run = Start(QStringLiteral(PAKUMA_RENDER_EXE), GetParam().args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.toStdString(), GetParam().err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderUsageError,
    testing::Values(
        UsageError{"unknown_option", {"--left", "a.png", "--colour", "red"},
                   "pakuma-render: Unknown option 'colour'.\nTry 'pakuma-render --help'.\n"},
        UsageError{"unknown_short_option", {"-x"}, "pakuma-render: Unknown option 'x'.\nTry 'pakuma-render --help'.\n"},
        UsageError{"missing_value", {"--right", "f.png", "--left"},
                   "pakuma-render: Missing value after '--left'.\nTry 'pakuma-render --help'.\n"},
        // A value the parser took is judged later, with its own words.
        UsageError{"bad_value", {"--left", "a.png", "--right", "b.png", "-o", "c.png", "--total-height", "x"},
                   "pakuma-render: bad value for --total-height: \"x\" is not a 32-bit integer\n"}),
    [](const testing::TestParamInfo<UsageError>& param) { return std::string(param.param.name); });

} // namespace
} // namespace pakuma
