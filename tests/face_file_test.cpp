// Faces that are not regular files: each way into the loaders refuses them
// at once with the reason, instead of waiting for a writer that never comes.
#include "platform/files/face_file.h"
#include "platform/codecs/image_loader.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace pakuma {
namespace {

// The kinds of path a face can be besides a regular file; Missing creates nothing.
enum class Kind { Fifo, Device, Socket, Folder, Missing };

// expected is the LoadProblem every loader must report for that kind.
struct NotAFileCase {
    const char* name;
    Kind kind;
    LoadProblem expected;
};

// Creates the given kind at path and returns whether that worked, so SetUp can fail early instead
// of testing a path that isn't there.
bool Make(Kind kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Kind::Device:
        // A symbolic link to /dev/zero, which would never end if read as a file.
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must fit in sun_path with room for the terminating zero, which the zeroed
        // address supplies.
        if (fd < 0 || std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::copy(name.begin(), name.end(), address.sun_path);
        // Binding creates the socket's entry in the file system, which stays after the descriptor
        // is closed.
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    case Kind::Folder:
        return QDir().mkdir(path);
    case Kind::Missing:
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Runs a load that must return at once. Should it wait on the FIFO after
// all, a writer comes and goes, so that the test fails instead of hanging.
template <typename Result>
std::optional<Result> Promptly(const QString& path, std::function<Result()> load)
{
    // The load runs on its own thread, so this thread can step in should it block.
    auto result = std::async(std::launch::async, std::move(load));
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return result.get();
    // Opening the FIFO for writing without blocking succeeds only while a reader has it open;
    // closing it at once ends the reader's wait.
    const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
    // The load's thread is joined before returning, and nullopt fails the caller's EXPECT_EQ.
    result.wait();
    return std::nullopt;
}

class NotAFile : public testing::TestWithParam<NotAFileCase> {
protected:
    void SetUp() override
    {
        // Short, for the socket's address.
        path = dir.filePath(QStringLiteral("f.jpg"));
        ASSERT_TRUE(Make(GetParam().kind, path));
    }
    // A template under /tmp keeps the socket's path short.
    QTemporaryDir dir{QStringLiteral("/tmp/pkXXXXXX")};
    QString path;
};

TEST_P(NotAFile, EveryLoaderRefusesItAtOnce)
{
    const LoadProblem expected = GetParam().expected;
    // A copy of the path for the lambdas to capture.
    const QString p = path;
    const auto problemOf = [](const Image& image) { return image.Problem(); };
    EXPECT_EQ(Promptly<LoadProblem>(p, [&] { return problemOf(LoadImage(p)); }), expected);
    // Each option set leads through a different way into the loader, and every one must refuse the
    // path.
    EXPECT_EQ(Promptly<LoadProblem>(p, [&] { return problemOf(LoadImage(p, {.leastSize = {4, 4}})); }), expected);
    EXPECT_EQ(Promptly<LoadProblem>(p, [&] { return problemOf(LoadImage(p, {.orientation = Orientation::FromExif})); }),
              expected);
    EXPECT_EQ(Promptly<LoadProblem>(p, [&] { return ProbeImageFile(p); }), expected);
    // DecodesReduced answers false rather than reporting a problem.
    EXPECT_EQ(Promptly<bool>(p, [&] { return DecodesReduced(p); }), false);
    // A load asked for a reduced size must give an empty image.
    EXPECT_EQ(Promptly<bool>(p, [&] { return LoadImage(p, {.reducedTo = [](QSize s) { return s / 2; }}).IsEmpty(); }), true);
    // Every expected problem has a text for the messages.
    EXPECT_FALSE(LoadProblemText(expected).isEmpty());
}

// A folder is reported as not an image, a socket as not a regular file, while FIFOs and devices
// have problems of their own.
INSTANTIATE_TEST_SUITE_P(Kinds, NotAFile,
                         testing::Values(NotAFileCase{"fifo", Kind::Fifo, LoadProblem::Fifo},
                                         NotAFileCase{"device", Kind::Device, LoadProblem::Device},
                                         NotAFileCase{"socket", Kind::Socket, LoadProblem::NotRegularFile},
                                         NotAFileCase{"folder", Kind::Folder, LoadProblem::NotAnImage},
                                         NotAFileCase{"missing", Kind::Missing, LoadProblem::Missing}),
                         [](const testing::TestParamInfo<NotAFileCase>& param) { return std::string(param.param.name); });

TEST(FaceFile, RegularFileOpensAtItsStartAndBlocking)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.bin"));
    QFile write(path);
    ASSERT_TRUE(write.open(QIODevice::WriteOnly));
    write.write("0123456789");
    write.close();
    QFile file;
    // OpenFaceFile returns LoadProblem::None and leaves the QFile open.
    ASSERT_EQ(OpenFaceFile(path, file), LoadProblem::None);
    EXPECT_EQ(file.size(), 10);
    EXPECT_EQ(file.readAll(), QByteArray("0123456789"));
    EXPECT_TRUE(file.seek(3));
    EXPECT_EQ(file.read(2), QByteArray("34"));
    // The descriptor is blocking, with O_NONBLOCK cleared.
    EXPECT_EQ(::fcntl(file.handle(), F_GETFL) & O_NONBLOCK, 0);
}

// pakuma-render with a FIFO for a face, on its own and as a manifest's
// row: refused at once with the reason; the other rows are written.
struct RenderRun {
    QTemporaryDir dir;
    // Declared after dir, so dir already exists when this initialiser runs.
    QString fifo = dir.filePath(QStringLiteral("pipe.png"));

    // Writes a 30 × 60 dark cyan front.png, creates the FIFO pipe.png and an out folder, all
    // inside dir.
    RenderRun()
    {
        QImage face(30, 60, QImage::Format_RGB32);
        face.fill(Qt::darkCyan);
        face.save(dir.filePath(QStringLiteral("front.png")));
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        QDir(dir.path()).mkdir(QStringLiteral("out"));
    }

    // Exit code and standard error; -1 when it waited on the FIFO.
    std::pair<int, QString> Run(const QStringList& args) const
    {
        QProcess process;
        // The temporary folder is the working directory, so the manifest's relative paths resolve
        // inside it.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(PAKUMA_RENDER_EXE), args);
        // After 20 seconds the process is killed and reaped, and -1 marks the wait.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            return {-1, {}};
        }
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }
};

TEST(FaceFileRender, FifoFaceIsRefusedWithItsReason)
{
    const RenderRun run;
    const auto [code, err] = run.Run({QStringLiteral("--left"), run.fifo, QStringLiteral("--right"),
                                      run.dir.filePath(QStringLiteral("front.png")), QStringLiteral("-o"),
                                      run.dir.filePath(QStringLiteral("out/box.png"))});
    EXPECT_EQ(code, 1) << err.toStdString();
    // The message names the face's side, its path and the reason.
    EXPECT_TRUE(err.contains(QStringLiteral("Can't load the left image! (%1: a FIFO, not a regular file)").arg(run.fifo)))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(run.dir.filePath(QStringLiteral("out/box.png"))));
}

TEST(FaceFileRender, FifoFaceInAManifestIsABadRow)
{
    const RenderRun run;
    QFile manifest(run.dir.filePath(QStringLiteral("cat.csv")));
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    // A header line and two rows; the first row's right face is the FIFO.
    manifest.write("left,right,output\nfront.png,pipe.png,out/a.png\nfront.png,front.png,out/b.png\n");
    manifest.close();
    const auto [code, err] = run.Run({QStringLiteral("--batch"), manifest.fileName()});
    EXPECT_EQ(code, 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("cat.csv:2: Can't load the right image! ("))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("pipe.png: a FIFO, not a regular file)"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(run.dir.filePath(QStringLiteral("out/a.png"))));
    // The second row is still written, though the run exits with 1.
    EXPECT_FALSE(LoadImage(run.dir.filePath(QStringLiteral("out/b.png"))).IsEmpty());
}

} // namespace
} // namespace pakuma
