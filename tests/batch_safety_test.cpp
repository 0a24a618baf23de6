// pakuma-render --batch against files it must not write: the report's path,
// two names of one output, NUL bytes in cells, a manifest that is still
// being written, and interrupts.
#include "platform/codecs/image_loader.h"
#include "tests/disk_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared for posix_spawn, so the spawned renderer gets this process's environment.
extern char** environ;

namespace pakuma {
namespace {

// exitCode stays -1 when the process did not end normally, so a crash cannot pass for an expected
// 0, 1 or 2.
struct Result {
    int exitCode = -1;
    QString err;
};

// Arguments for setpriv: run the program with the real and effective ids of nobody and nogroup and
// no supplementary groups, so file permissions apply as they would to an ordinary user.
QStringList Unprivileged(const QString& program, const QStringList& args)
{
    return QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                       QStringLiteral("--clear-groups"), program} + args;
}

// A folder everyone may read, with a spine, a front and an out folder.
class SafetyRun {
public:
    SafetyRun()
    {
        // Everyone may read the folder, so a run as nobody can reach the faces and the manifest.
        test::OpenToEveryone(dir.path());
        test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90));
        test::WriteImage(dir, QStringLiteral("front.png"), test::PatternImage(120, 180));
        // out then gets mode 0777, so a run as nobody can create outputs there.
        QDir(dir.path()).mkdir(QStringLiteral("out"));
        ::chmod(QFile::encodeName(Path(QStringLiteral("out"))).constData(), 0777);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    void Manifest(const std::string& text) const { test::WriteBytes(Path(QStringLiteral("cat.csv")), text); }

    // Runs in the folder; as "nobody" when asked and this process is root.
    Result Run(QStringList args, bool unprivileged = false) const
    {
        // "{dir}" becomes the folder, for arguments that need an absolute path.
        for (QString& a : args)
            a.replace(QStringLiteral("{dir}"), dir.path());
        QString program = QStringLiteral(PAKUMA_RENDER_EXE);
        // Only root can switch users. Other users run the renderer as themselves, so the checks
        // still run, but without the permission boundary.
        if (unprivileged && ::geteuid() == 0) {
            args = Unprivileged(program, args);
            program = QStringLiteral("setpriv");
        }
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(program, args);
        // Two minutes at most; a run still going by then fails this expectation.
        EXPECT_TRUE(process.waitForFinished(120000));
        // A crash or a kill gives -1. Standard error is decoded with the local encoding.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QJsonArray Report(const QString& name = QStringLiteral("r.json")) const
    {
        // Text that is not a JSON array gives an empty array, so the callers' size checks fail
        // rather than crash.
        return QJsonDocument::fromJson(QByteArray::fromStdString(test::ReadBytes(Path(name)))).array();
    }

    QTemporaryDir dir;
};

// Splits on single spaces with no quoting, so no word may contain a space.
QStringList Words(const QString& text) { return text.split(u' ', Qt::SkipEmptyParts); }

const std::string kGood = "left,right,output\nspine.png,front.png,out/a.png\n";

// Returns the file-type bits of stat, or 0 when stat fails. stat follows links, so a link to the
// manifest reads as a regular file.
mode_t TypeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// --report names something the batch must not replace.
struct ReportCase {
    const char* name;
    std::function<QString(const SafetyRun&)> make; // the report path
    const char* reason;
};

class ReportRefused : public testing::TestWithParam<ReportCase> {};

// The refusal must come before any row: exit code 2 with the reason, the path's type unchanged
// and, for a regular file, its bytes unchanged, and out/a.png never created.
TEST_P(ReportRefused, BeforeAnyRowAndLeavesThePathAlone)
{
    SafetyRun run;
    run.Manifest(kGood);
    const QString report = GetParam().make(run);
    const mode_t type = TypeOf(report);
    // Only a regular file is read, since opening the FIFO for reading would wait for a writer.
    const std::string before = type == S_IFREG ? test::ReadBytes(report) : std::string();
    const Result r = run.Run({QStringLiteral("--batch"), QStringLiteral("cat.csv"), QStringLiteral("--report"), report});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write the report"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(GetParam().reason))) << r.err.toStdString();
    EXPECT_EQ(TypeOf(report), type);
    if (type == S_IFREG) {
        EXPECT_TRUE(test::ReadBytes(report) == before);
    }
    EXPECT_FALSE(QFileInfo::exists(run.Path(QStringLiteral("out/a.png"))));
}

// Each case builds its path inside the run's folder, except the device, which is /dev/null.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportRefused,
    testing::Values(
        ReportCase{"device", [](const SafetyRun&) { return QStringLiteral("/dev/null"); }, "it is a device"},
        ReportCase{"fifo",
                   [](const SafetyRun& run) {
                       const QString path = run.Path(QStringLiteral("pipe.json"));
                       ::mkfifo(QFile::encodeName(path).constData(), 0644);
                       return path;
                   },
                   "it is a FIFO"},
        ReportCase{"folder", [](const SafetyRun& run) { return run.Path(QStringLiteral("out")); }, "directory"},
        ReportCase{"manifest", [](const SafetyRun& run) { return run.Path(QStringLiteral("cat.csv")); },
                   "it is the manifest"},
        ReportCase{"manifest_through_a_link",
                   [](const SafetyRun& run) {
                       // A symbolic link, so the manifest has to be recognised through it.
                       QFile::link(run.Path(QStringLiteral("cat.csv")), run.Path(QStringLiteral("link.json")));
                       return run.Path(QStringLiteral("link.json"));
                   },
                   "it is the manifest"},
        ReportCase{"face", [](const SafetyRun& run) { return run.Path(QStringLiteral("front.png")); },
                   "holds something other than a report"},
        ReportCase{"existing_output",
                   [](const SafetyRun& run) {
                       // A real picture is written as out/a.png and moved to old.png. The report
                       // path then holds image data, while out/a.png, the row's output, is free
                       // again for the final check.
                       test::WriteImage(run.dir, QStringLiteral("out/a.png"), test::PatternImage(10, 10));
                       QFile::rename(run.Path(QStringLiteral("out/a.png")), run.Path(QStringLiteral("old.png")));
                       return run.Path(QStringLiteral("old.png"));
                   },
                   "holds something other than a report"}),
    [](const testing::TestParamInfo<ReportCase>& param) { return std::string(param.param.name); });

// A row whose output or face is the report fails; the report stays a report.
TEST(BatchReportPath, RowWritingOrReadingTheReportFails)
{
    SafetyRun run;
    test::WriteBytes(run.Path(QStringLiteral("r.json")), "[]\n"); // an earlier report may be replaced
    // Row 2 is good. Row 3 writes the report, row 4 reads it as its front face, and row 5 reaches
    // it through out/..; each of those three must fail.
    run.Manifest("left,right,output\nspine.png,front.png,out/a.png\nspine.png,front.png,r.json\n"
                 "spine.png,r.json,out/b.png\nspine.png,front.png,out/../r.json\n");
    const Result r = run.Run(Words(QStringLiteral("--batch cat.csv --report r.json")));
    // Exit 1 marks failed rows, unlike exit 2 for a refused report.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QJsonArray rows = run.Report();
    // Every row, failed or not, is in the report in manifest order, so the indexes below match the
    // lines.
    ASSERT_EQ(rows.size(), 4) << test::ReadBytes(run.Path(QStringLiteral("r.json")));
    EXPECT_TRUE(rows[0].toObject()[QStringLiteral("error")].isNull());
    for (int i : {1, 2, 3}) {
        EXPECT_TRUE(rows[i].toObject()[QStringLiteral("error")].toString().contains(QStringLiteral("is the --report file")))
            << i;
    }
}

// Two names of one file, each beside a good row.
struct ClashCase {
    const char* name;
    std::function<void(const SafetyRun&)> prepare;
    const char* first;
    const char* second;
};

class OutputClash : public testing::TestWithParam<ClashCase> {};

TEST_P(OutputClash, FailsBothRowsBeforeEitherRuns)
{
    SafetyRun run;
    GetParam().prepare(run);
    // Bytes of the first output before the run, which must survive it unchanged.
    const std::string before = test::ReadBytes(run.Path(QString::fromLatin1(GetParam().first)));
    run.Manifest("left,right,output\nspine.png,front.png," + std::string(GetParam().first)
                 + "\nspine.png,front.png,out/fine.png\nspine.png,front.png," + GetParam().second + "\n");
    // true runs the batch as nobody when the test is root, so the read-only folder cases meet real
    // permissions.
    const Result r = run.Run(Words(QStringLiteral("--batch cat.csv --jobs 2")), true);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cat.csv:2: writes the same file as line 4"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cat.csv:4: writes the same file as line 2"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 of 3 rows written, 2 failed"))) << r.err.toStdString();
    EXPECT_TRUE(test::ReadBytes(run.Path(QString::fromLatin1(GetParam().first))) == before);
    EXPECT_FALSE(LoadImage(run.Path(QStringLiteral("out/fine.png"))).IsEmpty());
}

// link points at out, so link/a.png names out/a.png.
void LinkedFolder(const SafetyRun& run) { QFile::link(run.Path(QStringLiteral("out")), run.Path(QStringLiteral("link"))); }

// Files overwritten in place, by "nobody", in a folder only root may write.
void ReadOnlyFolderWithFiles(const SafetyRun& run)
{
    // The files inside get read and write for every class of user in Qt's permission flags. Nobody
    // can then overwrite them in place, though it cannot add files beside them.
    QDir(run.dir.path()).mkdir(QStringLiteral("ro"));
    test::WriteBytes(run.Path(QStringLiteral("ro/a.png")), "old picture");
    QFile::setPermissions(run.Path(QStringLiteral("ro/a.png")), QFileDevice::Permissions(0x6666));
    // b.png is a hard link: a second name for the same file, which comparing paths alone cannot
    // reveal.
    ASSERT_EQ(::link(QFile::encodeName(run.Path(QStringLiteral("ro/a.png"))).constData(),
                     QFile::encodeName(run.Path(QStringLiteral("ro/b.png"))).constData()),
              0);
    // rolink is a symbolic link to ro, so rolink/a.png is ro/a.png.
    QFile::link(run.Path(QStringLiteral("ro")), run.Path(QStringLiteral("rolink")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputClash,
    testing::Values(ClashCase{"same_name", [](const SafetyRun&) {}, "out/a.png", "out/a.png"},
                    ClashCase{"linked_folder", LinkedFolder, "out/a.png", "link/a.png"},
                    ClashCase{"dot_dot", [](const SafetyRun&) {}, "out/a.png", "out/../out/./a.png"},
                    ClashCase{"linked_file",
                              [](const SafetyRun& run) {
                                  // The relative target is resolved inside out, so l.png points at
                                  // out/a.png, which does not exist until the first row writes it.
                                  QFile::link(QStringLiteral("a.png"), run.Path(QStringLiteral("out/l.png")));
                              },
                              "out/a.png", "out/l.png"},
                    ClashCase{"read_only_folder_through_link", ReadOnlyFolderWithFiles, "ro/a.png", "rolink/a.png"},
                    ClashCase{"read_only_folder_hard_link", ReadOnlyFolderWithFiles, "ro/a.png", "ro/b.png"}),
    [](const testing::TestParamInfo<ClashCase>& param) { return std::string(param.param.name); });

// A NUL in a cell would let the file system read a shorter name than the
// one checked: "victim.png\0.jpg" was written as victim.png with JPEG data.
struct NulCase {
    const char* name;
    std::string row; // left,right,output,total-height
    const char* reason;
};

class NulCell : public testing::TestWithParam<NulCase> {};

TEST_P(NulCell, IsABadRowAndWritesNothing)
{
    SafetyRun run;
    // victim.png is writable by everyone, so only the NUL check, and not permissions, keeps its
    // bytes.
    QDir(run.dir.path()).mkdir(QStringLiteral("ro"));
    test::WriteBytes(run.Path(QStringLiteral("ro/victim.png")), "keep me");
    ::chmod(QFile::encodeName(run.Path(QStringLiteral("ro/victim.png"))).constData(), 0666);
    // A good second row; its empty total-height cell keeps the row at four cells.
    run.Manifest("left,right,output,total-height\n" + GetParam().row + "\nspine.png,front.png,out/fine.png,\n");
    // The report goes into out, the folder a run as nobody may write.
    const Result r = run.Run(Words(QStringLiteral("--batch cat.csv --report out/r.json")), true);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("cat.csv:2: ") + QString::fromLatin1(GetParam().reason)))
        << r.err.toStdString();
    EXPECT_EQ(test::ReadBytes(run.Path(QStringLiteral("ro/victim.png"))), "keep me");
    const QJsonArray rows = run.Report(QStringLiteral("out/r.json"));
    ASSERT_EQ(rows.size(), 2);
    // The bad row is still reported with an error, and the good row after it runs.
    EXPECT_FALSE(rows[0].toObject()[QStringLiteral("error")].isNull());
    EXPECT_TRUE(rows[1].toObject()[QStringLiteral("error")].isNull());
}

using namespace std::string_literals;

// The s suffix makes the literals std::string values that keep the embedded NUL; built from a
// plain char pointer, the row would end at it. The NUL is tried in the output cell bare and
// quoted, in a face cell, and at the end of a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, NulCell,
    testing::Values(NulCase{"output", "spine.png,front.png,ro/victim.png\0.jpg,"s, "the output cell holds a NUL"},
                    NulCase{"quoted_output", "spine.png,front.png,\"ro/victim.png\0.jpg\","s, "the output cell holds a NUL"},
                    NulCase{"face", "spine.png\0.jpg,front.png,out/x.png,"s, "the left cell holds a NUL"},
                    NulCase{"value", "spine.png,front.png,out/x.png,300\0"s, "the total-height cell holds a NUL"}),
    [](const testing::TestParamInfo<NulCase>& param) { return std::string(param.param.name); });

// With no thread to be had (a process limit), the rows run on the main
// thread, sharing faces as a worker does, and the batch says so; it used
// to abort.
TEST(BatchThreads, NoWorkerThreadRunsTheRowsOnTheMainThread)
{
    // setpriv needs root to switch to nobody.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run as nobody under a process limit";
    SafetyRun run;
    run.Manifest("left,right,output\nspine.png,front.png,out/a.png\nspine.png,front.png,out/b.png\n");
    QProcess process;
    process.setWorkingDirectory(run.dir.path());
    // The leak checker needs a thread of its own at exit, which the limit
    // denies; in a sanitizer build it would turn a clean end into a crash.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Appended after a colon, so any sanitizer settings already present are kept.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(env);
    // setpriv drops to nobody, prlimit caps that user at one process, and then the renderer starts
    // under that cap, so it can start no worker thread.
    process.start(QStringLiteral("setpriv"),
                  Unprivileged(QStringLiteral("prlimit"),
                               QStringList{QStringLiteral("--nproc=1:1"), QStringLiteral(PAKUMA_RENDER_EXE)}
                                   + Words(QStringLiteral("--batch cat.csv --jobs 3 --report out/r.json"))));
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
    // The batch still succeeds: exit 0, both rows written, and only the spine and the front
    // decoded, each once for both rows.
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("only 0 of 3 worker threads could be started"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("2 of 2 rows written in"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("on the main thread (2 images decoded)"))) << err.toStdString();
    EXPECT_EQ(run.Report(QStringLiteral("out/r.json")).size(), 2);
}

// Starts the renderer with standard error in a file, so the test can send
// it signals and read how it ended.
pid_t Spawn(const QStringList& args, const QString& errFile, const QString& folder)
{
    // The byte arrays keep the words alive while argv points into them. argv ends with a null
    // pointer, as exec requires.
    std::vector<QByteArray> words{QByteArray(PAKUMA_RENDER_EXE)};
    for (const QString& a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 2 is opened on errFile, which is truncated first.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The _np suffix marks a non-portable extension; it sets the child's working folder, so
    // relative manifest paths resolve there.
    posix_spawn_file_actions_addchdir_np(&actions, folder.toLocal8Bit().constData());
    pid_t pid = -1;
    // posix_spawn, not posix_spawnp, so the executable path is used as given with no PATH search;
    // a failure returns -1.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

bool WaitFor(const std::function<bool()>& ready, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 5 ms until ready or until ms have passed; the final call still counts a
    // condition met right at the deadline.
    while (!ready() && clock.elapsed() < ms)
        QThread::msleep(5);
    return ready();
}

// The first rows are written while the manifest is still open for writing.
TEST(BatchStream, FirstRowsRenderBeforeTheManifestEnds)
{
    SafetyRun run;
    const QString fifo = run.Path(QStringLiteral("cat.csv"));
    // The manifest is a FIFO, so the renderer reads it while it is being written.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const pid_t pid = Spawn(Words(QStringLiteral("--batch cat.csv --jobs 2 --report r.json")),
                            run.Path(QStringLiteral("err.txt")), run.dir.path());
    ASSERT_GT(pid, 0);
    // Opening for writing waits until the renderer opens the FIFO for reading, which is why the
    // renderer is spawned first.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    std::string rows = "left,right,output\n";
    for (int i = 0; i < 400; ++i)
        rows += "spine.png,front.png,out/" + std::to_string(i) + ".png\n";
    // 400 rows go in, yet the write end stays open, so the batch cannot have reached the end of
    // the manifest.
    ASSERT_EQ(::write(fd, rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    // out/0.png must appear while more rows may still come.
    const bool early = WaitFor([&] { return QFileInfo::exists(run.Path(QStringLiteral("out/0.png"))); }, 60000);
    const std::string last = "spine.png,front.png,out/last.png\n";
    // This last row comes only after the wait; closing the descriptor afterwards gives the reader
    // end of file.
    ASSERT_EQ(::write(fd, last.data(), last.size()), static_cast<ssize_t>(last.size()));
    ::close(fd);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(early) << "no row was written before the manifest ended";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << test::ReadBytes(run.Path(QStringLiteral("err.txt")));
    // The 400 rows plus the last one.
    EXPECT_EQ(run.Report().size(), 401);
    EXPECT_FALSE(LoadImage(run.Path(QStringLiteral("out/last.png"))).IsEmpty());
}

// Rows that each take long: a stop must not wait for them.
class BatchStop : public testing::Test {
protected:
    void SetUp() override
    {
        // Row 0 uses scale 1 and finishes quickly; rows 1 to 5 use scale 40 and each take long.
        std::string manifest = "left,right,output,scale\n";
        for (int i = 0; i < 6; ++i)
            manifest += "spine.png,front.png,out/" + std::to_string(i) + ".png," + (i == 0 ? "1" : "40") + "\n";
        run.Manifest(manifest);
    }

    // Sends the signals (ms after the first output) and waits for the end.
    int StopAfterFirstRow(const std::vector<std::pair<int, int>>& sends, qint64& msToEnd)
    {
        // One job keeps the rows in order, so once out/0.png exists, the first long row is the one
        // running.
        pid = Spawn(Words(QStringLiteral("--batch cat.csv --jobs 1 --report r.json")), run.Path(QStringLiteral("err.txt")),
                    run.dir.path());
        EXPECT_GT(pid, 0);
        EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(run.Path(QStringLiteral("out/0.png"))); }, 60000));
        QThread::msleep(100); // into the long row, before its picture is written
        QElapsedTimer clock;
        clock.start();
        // Each pair is a signal and the delay before sending it, counted from the previous send;
        // the clock starts before the first delay.
        for (const auto& [signal, afterMs] : sends) {
            QThread::msleep(static_cast<unsigned long>(afterMs));
            kill(pid, signal);
        }
        int status = 0;
        // Returns the raw wait status, for WIFSIGNALED and WTERMSIG.
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        msToEnd = clock.elapsed();
        return status;
    }

    SafetyRun run;
    pid_t pid = -1;
};

// timeout(1) sends SIGTERM to the process and again to its group: the
// second, within a second, is the same request and the batch still ends
// in order, its report whole.
TEST_F(BatchStop, RepeatedSigtermEndsInOrderWithTheReport)
{
    // How long one long row takes, measured in this run.
    QElapsedTimer rowClock;
    rowClock.start();
    // One scale 40 row rendered alone, timed as the measure of a long row.
    const Result one = run.Run(Words(QStringLiteral("--left spine.png --right front.png -o long.png --scale 40")));
    const qint64 rowMs = rowClock.elapsed();
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();

    qint64 msToEnd = 0;
    // Two SIGTERMs, 50 ms apart.
    const int status = StopAfterFirstRow({{SIGTERM, 0}, {SIGTERM, 50}}, msToEnd);
    // The batch ends by SIGTERM itself rather than with an exit code.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    const QString err = QString::fromStdString(test::ReadBytes(run.Path(QStringLiteral("err.txt"))));
    EXPECT_TRUE(err.contains(QStringLiteral("1 of 6 rows written, 5 not done: interrupted"))) << err.toStdString();
    // The long row in progress is abandoned, not waited for.
    EXPECT_LT(msToEnd, rowMs / 2) << "one long row takes " << rowMs << " ms";
    const QJsonArray rows = run.Report();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()[QStringLiteral("line")].toInt(), 2);
    QStringList left = QDir(run.Path(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(left, QStringList{QStringLiteral("0.png")}); // no temporary file
}

// A second signal of another kind ends the process at once; the report
// already holds every finished row.
TEST_F(BatchStop, SecondSignalEndsAtOnceWithTheReportWhole)
{
    qint64 msToEnd = 0;
    // SIGKILL cannot be caught or handled, so nothing runs between it and the end, and the report
    // is read exactly as it stood.
    const int status = StopAfterFirstRow({{SIGTERM, 0}, {SIGKILL, 0}}, msToEnd);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QJsonArray rows = run.Report();
    ASSERT_EQ(rows.size(), 1) << test::ReadBytes(run.Path(QStringLiteral("r.json")));
    // The one row in the report is the finished first row, with no error.
    EXPECT_TRUE(rows[0].toObject()[QStringLiteral("error")].isNull());
}

} // namespace
} // namespace pakuma
