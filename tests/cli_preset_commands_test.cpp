// pakuma-render --save-preset and --delete-preset: the window's preset
// commands for scripts, with names taken as the bytes the shell passes.
#include "tests/file_fixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

namespace pakuma {
namespace {

using test::ReadBytes;
using test::WriteBytes;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs pakuma-render with these exact bytes as arguments; "{presets}"
// stands for the preset file's path.
Outcome RunRaw(const QTemporaryDir& dir, std::vector<std::string> args, const std::string& presets)
{
    // stdout and stderr go to files in the folder, read back once the child exits.
    const std::string outPath = QFile::encodeName(dir.filePath(QStringLiteral("out.txt"))).toStdString();
    const std::string errPath = QFile::encodeName(dir.filePath(QStringLiteral("err.txt"))).toStdString();
    // args is a copy, so adding the executable path and substituting the placeholder leave the
    // caller's vector alone; argv points into these strings, so args must not change after the
    // loop.
    args.insert(args.begin(), PAKUMA_RENDER_EXE);
    std::vector<char*> argv;
    for (std::string& a : args) {
        if (a == "{presets}")
            a = presets;
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    // In the child, descriptors 1 and 2 are redirected to the files before execv; _exit(127) ends
    // it without the parent's exit handlers if a step or execv fails.
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    Outcome outcome;
    // exitCode stays -1 when fork fails, the wait fails or the renderer ends by a signal.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        outcome.exitCode = WEXITSTATUS(status);
    outcome.out = ReadBytes(QFile::decodeName(outPath.c_str()));
    outcome.err = ReadBytes(QFile::decodeName(errPath.c_str()));
    return outcome;
}

// Two presets, the first named with a byte outside ASCII and marked current; lines start with a
// space and end in CRLF, and the expected files keep these bytes in every untouched section.
const std::string kFile = " [Caf\xE9]\r\n current=true\r\n data=300,90,85,20,120,25,15,90,90,90,1,1\r\n"
                          " [B]\r\n current=\r\n data=100\r\n";
// A marker meaning the file must be left exactly as kFile.
const std::string kSame = "<same>";

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::string out; // the whole of stdout, "{presets}" standing for the path
    std::string err; // a part of stderr
    std::string file; // the file afterwards
};

class PresetCommand : public testing::TestWithParam<CommandCase> {};

std::string Expand(std::string text, const std::string& presets)
{
    // 9 is the length of "{presets}"; each search restarts from the front until none is left.
    for (auto at = text.find("{presets}"); at != std::string::npos; at = text.find("{presets}"))
        text.replace(at, 9, presets);
    return text;
}

TEST_P(PresetCommand, DoesWhatTheWindowDoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    WriteBytes(path, kFile);
    // The path is passed as its encoded bytes, the form the expected stdout uses in place of
    // "{presets}".
    const std::string presets = QFile::encodeName(path).toStdString();
    // Checked are the exit code, the whole of stdout, that stderr contains the expected part (an
    // empty part always matches) and the file's bytes afterwards.
    const Outcome r = RunRaw(dir, GetParam().args, presets);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    EXPECT_EQ(r.out, Expand(GetParam().out, presets));
    EXPECT_NE(r.err.find(GetParam().err), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(path), GetParam().file == kSame ? kFile : GetParam().file);
}

// Saving appends the settings as a new last section and moves current=true to it: in
// save_marks_current 321 becomes the first value and --no-shadow turns the eleventh from 1 to 0,
// and saving from the first preset starts from its values. Names are compared as bytes, so another
// byte form of a same-looking name is unknown. Refusals exit 1; bad settings and conflicting
// commands exit 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetCommand,
    testing::Values(
        CommandCase{"save_marks_current",
                    {"--presets", "{presets}", "--save-preset", "New", "--total-height", "321", "--no-shadow"},
                    0,
                    "saved the preset \"New\" in {presets} and marked it current\n",
                    "",
                    " [Caf\xE9]\r\n current=\r\n data=300,90,85,20,120,25,15,90,90,90,1,1\r\n"
                    " [B]\r\n current=\r\n data=100\r\n"
                    " [New]\r\n current=true\r\n data=321,90,85,20,120,25,15,90,90,90,0,1\r\n"},
        CommandCase{"save_from_a_foreign_preset",
                    {"--presets", "{presets}", "--preset", "Caf\xE9", "--save-preset", "Neu\xE9", "--left-width", "7"},
                    0,
                    "saved the preset \"Neu\u00E9\" in {presets} and marked it current\n",
                    "",
                    " [Caf\xE9]\r\n current=\r\n data=300,90,85,20,120,25,15,90,90,90,1,1\r\n"
                    " [B]\r\n current=\r\n data=100\r\n"
                    " [Neu\xE9]\r\n current=true\r\n data=300,90,85,7,120,25,15,90,90,90,1,1\r\n"},
        CommandCase{"save_duplicate", {"--presets", "{presets}", "--save-preset", "B"}, 1, "",
                    "cannot save the preset \"B\": The name is duplicated!", kSame},
        CommandCase{"save_default", {"--presets", "{presets}", "--save-preset", "default"}, 1, "",
                    "The name is duplicated!", kSame},
        CommandCase{"save_empty", {"--presets", "{presets}", "--save-preset", ""}, 1, "",
                    "A preset name can't be empty!", kSame},
        CommandCase{"save_blank", {"--presets", "{presets}", "--save-preset", " \t"}, 1, "",
                    "A preset name can't be empty!", kSame},
        CommandCase{"save_bracket", {"--presets", "{presets}", "--save-preset", "a]b"}, 1, "",
                    "can't contain \"]\", \"=\" or a line break!", kSame},
        CommandCase{"save_bad_setting", {"--presets", "{presets}", "--save-preset", "X", "--total-height", "x"}, 2,
                    "", "bad value for --total-height", kSame},
        CommandCase{"save_from_unknown_preset", {"--presets", "{presets}", "--preset", "Cafe", "--save-preset", "X"},
                    2, "", "no preset named \"Cafe\"", kSame},
        CommandCase{"delete_foreign_name", {"--presets", "{presets}", "--delete-preset", "Caf\xE9"}, 0,
                    "deleted the preset \"Caf\u00E9\" from {presets}\n", "", " [B]\r\n current=\r\n data=100\r\n"},
        CommandCase{"delete_other_bytes_same_look", {"--presets", "{presets}", "--delete-preset", "Caf\xC3\xA9"}, 1,
                    "", "no preset named \"Caf\u00E9\"", kSame},
        CommandCase{"delete_default", {"--presets", "{presets}", "--delete-preset", "default"}, 1, "",
                    "Preset \"default\" should not be deleted!", kSame},
        CommandCase{"two_commands", {"--presets", "{presets}", "--delete-preset", "B", "--save-preset", "C"}, 2, "",
                    "--save-preset cannot be combined with --delete-preset", kSame}),
    [](const testing::TestParamInfo<CommandCase>& param) { return std::string(param.param.name); });

TEST(PresetCommandFile, MissingFileIsMadeForASave)
{
    QTemporaryDir dir;
    const std::string presets = QFile::encodeName(dir.filePath(QStringLiteral("new.ini"))).toStdString();
    // Deleting from a missing file fails with the system's reason, while saving creates the file
    // holding only the new preset, built from the default settings with total height 200.
    Outcome r = RunRaw(dir, {"--presets", "{presets}", "--delete-preset", "A"}, presets);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No such file or directory"), std::string::npos) << r.err;
    r = RunRaw(dir, {"--presets", "{presets}", "--save-preset", "A"}, presets);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(QFile::decodeName(presets.c_str())),
              " [A]\r\n current=true\r\n data=200,90,85,20,120,25,15,90,90,90,1,1\r\n");
}

// Every command that reads the file refuses it with the reason; settings
// that cannot be read (a --preset) are a bad setting.
void ExpectEveryCommandRefuses(const QTemporaryDir& dir, const QString& path, const std::string& reason)
{
    const std::string presets = QFile::encodeName(path).toStdString();
    // Each pair is a command and its exit code: reading settings through --preset counts as a bad
    // setting and exits 2, the others exit 1.
    const std::vector<std::pair<std::vector<std::string>, int>> commands{
        {{"--presets", "{presets}", "--list-presets"}, 1},
        {{"--presets", "{presets}", "--save-preset", "A"}, 1},
        {{"--presets", "{presets}", "--preset", "A", "--save-preset", "B"}, 2},
        {{"--presets", "{presets}", "--delete-preset", "A"}, 1}};
    for (const auto& [args, exitCode] : commands) {
        const Outcome r = RunRaw(dir, args, presets);
        // The last argument names the failing command in the message.
        EXPECT_EQ(r.exitCode, exitCode) << args.back();
        EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
    }
}

TEST(PresetCommandFile, FifoIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    // Opening a FIFO for reading waits for a writer, so a command that opened it would hang past
    // the 10-second limit below.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    QElapsedTimer clock;
    clock.start();
    ExpectEveryCommandRefuses(dir, path, "it is a FIFO, not a regular file");
    EXPECT_LT(clock.elapsed(), 10000);
    // Still a FIFO: no command replaced it with a regular file.
    EXPECT_FALSE(QFileInfo(path).isFile());
}

TEST(PresetCommandFile, OversizeFileIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    WriteBytes(path, "[A]\r\ndata=100\r\n");
    // One byte over 64 MiB: 64 << 20 is 67108864, so the file is 67108865 bytes.
    const qint64 size = (qint64(64) << 20) + 1;
    ASSERT_TRUE(QFile::resize(path, size)); // sparse: nothing more is written
    ExpectEveryCommandRefuses(dir, path, "the file is larger than 64 MiB, too large for a preset file");
    // The size is unchanged, so no save rewrote the file.
    EXPECT_EQ(QFileInfo(path).size(), size);
}

} // namespace
} // namespace pakuma
