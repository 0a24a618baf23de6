/*
 * Checks how the renderer handles output paths it cannot write or may only write in place. Each
 * case builds a folder with two face images, puts an obstacle at the output path or locks the
 * folder, runs the executable, and compares the exit code with the exact error line. When the
 * tests run as root, setpriv drops to nobody so that permission bits take effect.
 */
#include "platform/codecs/image_loader.h"
#include "tests/disk_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

struct Outcome {
    int exitCode = -1;
    QString err;
};

// Two face images in a folder that the unprivileged user can reach.
class OutputRun {
public:
    OutputRun()
    {
        // The folder is opened to everyone so that the unprivileged run can read the faces and
        // reach the output paths below it.
        test::OpenToEveryone(dir.path());
        left = test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90));
        right = test::WriteImage(dir, QStringLiteral("front.png"), test::PatternImage(120, 180));
    }

    // Renders the default box to output; as "nobody" when asked and this
    // process is root, so that folder permissions hold.
    Outcome Render(const QString& output, bool unprivileged = false) const
    {
        QStringList args{QStringLiteral("--left"), left, QStringLiteral("--right"), right, QStringLiteral("-o"), output};
        QString program = QStringLiteral(PAKUMA_RENDER_EXE);
        // Only root needs to switch users; any other user already meets the permission bits, so
        // the plain command runs.
        if (unprivileged && ::geteuid() == 0) {
            // setpriv takes the command to run last, so the renderer's path goes before its
            // arguments and the user switch options before both.
            args.prepend(program);
            args = QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                               QStringLiteral("--clear-groups")} + args;
            program = QStringLiteral("setpriv");
        }
        QProcess process;
        process.start(program, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QTemporaryDir dir;
    QString left;
    QString right;
};

mode_t TypeOf(const QString& path)
{
    struct stat st {};
    // A failed stat, as for a missing path, yields 0; otherwise only the file type bits are kept.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

struct Refused {
    const char* name;
    std::function<QString(const QTemporaryDir&)> make; // returns the output path
    const char* reason;
};

class CliOutputRefused : public testing::TestWithParam<Refused> {};

TEST_P(CliOutputRefused, NamesTheReasonAndLeavesThePathAlone)
{
    OutputRun run;
    const QString output = GetParam().make(run.dir);
    const mode_t type = TypeOf(output);
    const Outcome r = run.Render(output);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.toStdString(),
              QStringLiteral("pakuma-render: cannot write %1: %2\n").arg(output, QLatin1String(GetParam().reason)).toStdString());
    // The path's type must be unchanged afterwards: the FIFO stays a FIFO and the missing path
    // stays missing.
    EXPECT_EQ(TypeOf(output), type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CliOutputRefused,
    testing::Values(
        Refused{"fifo",
                [](const QTemporaryDir& dir) {
                    const QString path = dir.filePath(QStringLiteral("box.png"));
                    ::mkfifo(QFile::encodeName(path).constData(), 0666);
                    return path;
                },
                "it is a FIFO, not a regular file"},
        Refused{"directory",
                [](const QTemporaryDir& dir) {
                    QDir(dir.path()).mkdir(QStringLiteral("box.png"));
                    return dir.filePath(QStringLiteral("box.png"));
                },
                "Is a directory"},
        Refused{"device",
                [](const QTemporaryDir& dir) {
                    const QString path = dir.filePath(QStringLiteral("box.png"));
                    // A symbolic link to /dev/null; stat follows it, so TypeOf reports a character
                    // device before and after the run.
                    QFile::link(QStringLiteral("/dev/null"), path);
                    return path;
                },
                "it is a device, not a regular file"},
        Refused{"missing_folder",
                [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("missing/box.png")); },
                "No such file or directory"}),
    [](const testing::TestParamInfo<Refused>& param) { return std::string(param.param.name); });

// A folder the unprivileged user cannot write.
class CliReadOnlyFolder : public testing::Test {
protected:
    void SetUp() override
    {
        QDir(run.dir.path()).mkdir(QStringLiteral("ro"));
        // The existing file is writable by anyone while the folder becomes read-only, so writing
        // into that file is the only write possible.
        test::WriteBytes(existing, "an older picture");
        ::chmod(QFile::encodeName(existing).constData(), 0666);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
    }
    // Write permission goes back so the temporary folder can be removed.
    void TearDown() override { ::chmod(QFile::encodeName(folder).constData(), 0755); }

    // run is declared first, so its folder exists before folder and existing are built from it.
    OutputRun run;
    QString folder = run.dir.filePath(QStringLiteral("ro"));
    QString existing = folder + QStringLiteral("/box.png");
};

TEST_F(CliReadOnlyFolder, WritesAnExistingWritableFileInPlace)
{
    const Outcome r = run.Render(existing, true);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const Image saved = LoadImage(existing);
    EXPECT_EQ(saved.Width(), 164);
    EXPECT_EQ(saved.Height(), 290);
    // The folder must hold only the rewritten file, with no temporary or hidden file beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("box.png")});
}

TEST_F(CliReadOnlyFolder, RefusesANewFileWithTheSystemsReason)
{
    const QString fresh = folder + QStringLiteral("/new.png");
    const Outcome r = run.Render(fresh, true);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.toStdString(), QStringLiteral("pakuma-render: cannot write %1: Permission denied\n").arg(fresh).toStdString());
    EXPECT_FALSE(QFile::exists(fresh));
}

} // namespace
} // namespace pakuma
