// pakuma-render in a pipeline: a face from standard input, the picture to
// standard output in the format --format names, and the same bytes as the
// file a run writes.
#include "tests/cli_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace pakuma {
namespace {

// The result of one piped run. Standard output is kept as raw bytes because it carries the encoded
// picture, which must compare byte for byte. Standard error is decoded text, because only its
// messages are checked. exitCode stays -1 until a run fills it in.
struct Piped {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs the renderer with `input` as its standard input (none when empty).
Piped RunPiped(const test::CliRun& run, QStringList args, const QString& input = {})
{
    // The {dir}, {left} and {right} placeholders are filled in for every argument, so parameter
    // tables can name the fixture's folder and faces before any CliRun exists. QString::replace
    // returns the same string, so the three calls chain on one element.
    for (QString& a : args)
        a.replace(QStringLiteral("{dir}"), run.dir.path())
            .replace(QStringLiteral("{left}"), run.left)
            .replace(QStringLiteral("{right}"), run.right);
    QProcess process;
    // An empty path leaves the child's standard input as it is. Any other path is opened as a file
    // and fed to the child as its standard input.
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    process.start(QStringLiteral(PAKUMA_RENDER_EXE), args);
    // After 60 seconds the wait gives up. That only records a failure, and the function still
    // returns whatever the process had produced by then.
    EXPECT_TRUE(process.waitForFinished(60000));
    // The exit code and both streams are read only after the wait, so each stream is complete when
    // the process finished in time.
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromLocal8Bit(process.readAllStandardError())};
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array. It never equals the non-empty piped
    // output, so the comparison fails instead of passing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// name becomes the test's suffix through the generator below. more is appended to both the file
// run and the piped run, so any option in it must apply to both.
struct StreamCase {
    const char* name;
    const char* format;    // --format
    const char* extension; // of the file written for comparison
    QStringList more;
};

class StandardOutput : public testing::TestWithParam<StreamCase> {};

// What goes down the pipe is byte for byte the file a run writes.
TEST_P(StandardOutput, WritesTheFilesBytes)
{
    const StreamCase& c = GetParam();
    test::CliRun run;
    // The file run writes box.<extension> with the same extra options, and those bytes are the
    // reference the pipe must match.
    const QString file = QStringLiteral("box.") + QString::fromLatin1(c.extension);
    const test::CliResult written = run.Run(test::Plus(test::Basic(file), c.more));
    ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
    // -o - sends the picture to standard output, and that needs --format (see no_format below).
    // Both faces still come from their files, so only the output side differs from the file run.
    const Piped piped = RunPiped(run,
                                 test::Plus({QStringLiteral("--left"), QStringLiteral("{left}"),
                                             QStringLiteral("--right"), QStringLiteral("{right}"),
                                             QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("--format"),
                                             QString::fromLatin1(c.format)},
                                            c.more));
    EXPECT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_TRUE(piped.err.isEmpty()) << piped.err.toStdString(); // messages only on standard error
    EXPECT_FALSE(piped.out.isEmpty());
    // Comparing with == inside EXPECT_TRUE means a failure reports only the case name, not the two
    // byte arrays.
    EXPECT_TRUE(piped.out == FileBytes(run.Path(file))) << c.name;
}

// jpg_quality spells the format as JPG, so --format must be accepted in capitals; its reference
// file is written as .jpg. transparent and view3d check that these options give the same bytes
// down the pipe as in a file.
INSTANTIATE_TEST_SUITE_P(
    Formats, StandardOutput,
    testing::Values(StreamCase{"png", "png", "png", {}}, StreamCase{"jpeg", "jpeg", "jpg", {}},
                    StreamCase{"jpg_quality", "JPG", "jpg", {QStringLiteral("--quality"), QStringLiteral("40")}},
                    StreamCase{"bmp", "bmp", "bmp", {}}, StreamCase{"gif", "gif", "gif", {}},
                    StreamCase{"transparent", "png", "png", {QStringLiteral("--transparent")}},
                    StreamCase{"view3d", "png", "png",
                               {QStringLiteral("--turn"), QStringLiteral("30"), QStringLiteral("--smooth")}}),
    [](const testing::TestParamInfo<StreamCase>& param) { return std::string(param.param.name); });

// A face from standard input draws the box its file would.
TEST(StandardInput, AFaceReadFromItDrawsTheSameBox)
{
    test::CliRun run;
    // The reference files.png is drawn from the two face files. Each pass of the loop then
    // replaces one face with standard input and must reproduce it byte for byte.
    ASSERT_EQ(run.Run(test::Basic(QStringLiteral("files.png"))).exitCode, 0);
    for (const char* face : {"--left", "--right"}) {
        // left chooses which face argument becomes - and which face file is piped in as its
        // content.
        const bool left = QByteArray(face) == "--left";
        const Piped piped = RunPiped(run,
                                     {QStringLiteral("--left"), left ? QStringLiteral("-") : QStringLiteral("{left}"),
                                      QStringLiteral("--right"), left ? QStringLiteral("{right}") : QStringLiteral("-"),
                                      QStringLiteral("-o"), QStringLiteral("-"), QStringLiteral("--format"),
                                      QStringLiteral("png")},
                                     left ? run.left : run.right);
        EXPECT_EQ(piped.exitCode, 0) << face << piped.err.toStdString();
        EXPECT_TRUE(piped.out == FileBytes(run.Path(QStringLiteral("files.png")))) << face;
    }
}

struct MisuseCase {
    const char* name;
    QStringList args;
    const char* message;
};

class StreamMisuse : public testing::TestWithParam<MisuseCase> {};

// Refused before anything is drawn, with a message on standard error and
// nothing on standard output.
TEST_P(StreamMisuse, IsRefusedWithAReason)
{
    test::CliRun run;
    // The left face is piped in every case, so input is always there to read. Each refusal must
    // therefore come from checking the arguments, not from a missing stream.
    const Piped piped = RunPiped(run, GetParam().args, run.left);
    EXPECT_NE(piped.exitCode, 0);
    EXPECT_TRUE(piped.out.isEmpty());
    EXPECT_TRUE(piped.err.contains(QString::fromLatin1(GetParam().message))) << piped.err.toStdString();
}

// two_faces_from_input writes to a file rather than to -, so its refusal concerns only the two
// faces that both read standard input.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreamMisuse,
    testing::Values(
        MisuseCase{"no_format", {"--left", "{left}", "--right", "{right}", "-o", "-"}, "needs --format png"},
        MisuseCase{"unknown_format",
                   {"--left", "{left}", "--right", "{right}", "-o", "-", "--format", "tiff"},
                   "bad value for --format: \"tiff\""},
        MisuseCase{"two_faces_from_input", {"--left", "-", "--right", "-", "-o", "{dir}/a.png"},
                   "only one face can come from standard input"},
        MisuseCase{"transparent_jpeg",
                   {"--left", "{left}", "--right", "{right}", "-o", "-", "--format", "jpeg", "--transparent"},
                   "--transparent needs a PNG or WebP file"}),
    [](const testing::TestParamInfo<MisuseCase>& param) { return std::string(param.param.name); });

// --format decides also for a file name without an extension.
TEST(Format, NamesTheEncoderOfAFileWithoutExtension)
{
    test::CliRun run;
    const test::CliResult result =
        run.Run(test::Plus(test::Basic(QStringLiteral("box")), {QStringLiteral("--format"), QStringLiteral("gif")}));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // GIF files begin with the bytes GIF8. Finding them proves --format picked the encoder even
    // though the name box has no extension.
    EXPECT_TRUE(FileBytes(run.Path(QStringLiteral("box"))).startsWith("GIF8"));
}

// A manifest piped in, its relative paths taken from the working folder,
// and the report piped out whole, in manifest order.
TEST(StandardStreams, BatchFromInputReportToOutput)
{
    test::CliRun run;
    // The out folder is made before the run because both output paths in the manifest point into
    // it.
    QDir(run.dir.path()).mkdir(QStringLiteral("out"));
    // The manifest is stored as elsewhere.csv but reaches the renderer only through standard
    // input. Its relative paths must therefore resolve against the working directory set below.
    const QString manifest = run.Path(QStringLiteral("elsewhere.csv"));
    QFile file(manifest);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left,right,output\nspine.png,front.jpg,out/a.png\nspine.png,gone.jpg,out/b.png\n");
    file.close();
    QProcess process;
    process.setWorkingDirectory(run.dir.path());
    process.setStandardInputFile(manifest);
    process.start(QStringLiteral(PAKUMA_RENDER_EXE), {QStringLiteral("--batch"), QStringLiteral("-"),
                                                      QStringLiteral("--report"), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString(); // one row failed
    EXPECT_TRUE(err.contains(QStringLiteral("standard input:3: no such image file"))) << err.toStdString();
    // With --report - the whole of standard output must parse as a single JSON array. It holds one
    // object per row in manifest order, failed rows included.
    const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("status")].toString(), QStringLiteral("written"));
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("status")].toString(), QStringLiteral("failed"));
    EXPECT_EQ(rows[1].toObject()[QStringLiteral("line")].toInt(), 3);
    // PNG files begin with byte 0x89 and then PNG, so out/a.png is a real PNG written relative to
    // the working directory.
    EXPECT_TRUE(FileBytes(run.Path(QStringLiteral("out/a.png"))).startsWith("\x89PNG"));
    // No file named - exists afterwards, so - was taken as a stream in both --batch and --report.
    EXPECT_FALSE(QFile::exists(run.Path(QStringLiteral("-"))));
}

} // namespace
} // namespace pakuma
