// Every mode of pakuma-render in every format, with settings from options
// and from a preset, against the files it wrote when they were made (kept
// in tests/data/kept): the settings, the formats, the help and the messages
// keep their bytes however the code that makes them is arranged.
// PAKUMA_WRITE_KEPT=1 writes the files instead, for a change that is meant
// to alter them.
#include "tests/cli_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pakuma {
namespace {

struct Named {
    const char* name;
    QStringList args;
};

// Small boxes keep the kept files small.
const Named kSettings[] = {
    {"small", {"--total-height", "36", "--left-width", "9", "--right-width", "30", "--shadow-length", "14",
               "--reflection-length", "20"}},
    {"odd", {"--total-height", "30", "--left-percent", "70", "--right-percent", "100", "--left-width", "6",
             "--right-width", "27", "--shadow-length", "20", "--shadow-angle", "75", "--shadow-intensity", "200",
             "--reflection-length", "12", "--reflection-intensity", "255", "--no-reflection"}},
    {"preset", {"--presets", "{dir}/p.ini", "--preset", "Kept", "--shadow-angle", "41"}},
};

const Named kModes[] = {
    {"exact", {}},
    {"smooth", {"--smooth"}},
    {"scale", {"--scale", "0.75"}},
    {"fit", {"--fit", "50x64"}},
    {"canvas", {"--canvas", "30x40"}},
};

const char* const kFormats[] = {"bmp", "jpg", "png", "gif"};

struct KeptCase {
    std::string name;
    QStringList args;
    QString output; // the file compared; empty: what the run printed
};

std::vector<KeptCase> Cases()
{
    std::vector<KeptCase> cases;
    const auto add = [&](const std::string& name, const QStringList& args, const QString& output) {
        cases.push_back({name, args, output});
    };
    const auto render = [&](const std::string& name, const QStringList& args, const QString& file) {
        add(name, test::Plus(test::Basic(file), args), file);
    };
    for (const Named& settings : kSettings) {
        for (const Named& mode : kModes)
            for (const char* format : kFormats)
                render(std::string(settings.name) + '_' + mode.name + '_' + format, settings.args + mode.args,
                       QStringLiteral("%1_%2.%3").arg(settings.name, mode.name, format));
        for (const Named& mode : {kModes[0], kModes[1], kModes[3]})
            render(std::string(settings.name) + '_' + mode.name + "_transparent",
                   settings.args + mode.args + QStringList{"--transparent"},
                   QStringLiteral("%1_%2_transparent.png").arg(settings.name, mode.name));
    }
    for (const char* extension : {"dib", "jpeg", "jpe", "jfif"})
        render(std::string("small_exact_") + extension, kSettings[0].args,
               QStringLiteral("small_exact.%1").arg(extension));
    render("small_exact_quality", kSettings[0].args + QStringList{"--quality", "40"},
           QStringLiteral("small_quality.jpg"));
    add("saved_preset",
        {"--presets", "{dir}/saved.ini", "--save-preset", "New", "--total-height", "33", "--no-shadow",
         "--reflection-intensity", "-7"},
        QStringLiteral("saved.ini"));
    add("help", {"--help"}, {});
    add("unknown_extension", test::Basic(QStringLiteral("box.tif")), {});
    add("transparent_jpeg", test::Plus(test::Basic(QStringLiteral("box.jpg")), {"--transparent"}), {});
    add("quality_png", test::Plus(test::Basic(QStringLiteral("box.png")), {"--quality", "50"}), {});
    add("bad_setting", test::Plus(test::Basic(QStringLiteral("box.png")), {"--left-width", "wide"}), {});
    return cases;
}

// What a run printed, without the folders of this machine; the help's line
// on where presets are kept depends on the folder too, and is left out.
std::string Printed(const test::CliResult& result, const QString& folder)
{
    static const QRegularExpression presetsLine(QStringLiteral("^Presets: .*\n"),
                                                QRegularExpression::MultilineOption);
    return QStringLiteral("%1\n%2%3")
        .arg(result.exitCode)
        .arg(result.out, result.err)
        .replace(folder, QStringLiteral("{dir}"))
        .replace(QFileInfo(QStringLiteral(PAKUMA_RENDER_EXE)).absolutePath(), QStringLiteral("{bin}"))
        .remove(presetsLine)
        .toStdString();
}

QString KeptPath(const std::string& name, const QString& output)
{
    const QString suffix = output.isEmpty() ? QStringLiteral("txt") : QFileInfo(output).suffix();
    return QStringLiteral(PAKUMA_TEST_DATA "/kept/%1.%2").arg(QString::fromStdString(name), suffix);
}

class KeptOutput : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptOutput, WritesTheKeptBytes)
{
    test::CliRun run;
    test::WriteBytes(run.Path(QStringLiteral("p.ini")), " [Kept]\r\n data=34,95,60,12,33,9,40,160,20,30,1,1\r\n");
    const test::CliResult result = run.Run(GetParam().args);
    const std::string made = GetParam().output.isEmpty()
        ? Printed(result, run.dir.path())
        : test::ReadBytes(run.Path(GetParam().output));
    const QString kept = KeptPath(GetParam().name, GetParam().output);
    if (qEnvironmentVariableIntValue("PAKUMA_WRITE_KEPT") == 1) {
        QDir().mkpath(QFileInfo(kept).path());
        test::WriteBytes(kept, made);
        GTEST_SKIP() << "wrote " << kept.toStdString();
    }
    ASSERT_TRUE(QFile::exists(kept)) << kept.toStdString();
    EXPECT_FALSE(made.empty());
    EXPECT_TRUE(made == test::ReadBytes(kept)) << GetParam().name << " differs from " << kept.toStdString() << "\n"
                                               << result.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, KeptOutput, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<KeptCase>& param) { return param.param.name; });

} // namespace
} // namespace pakuma
