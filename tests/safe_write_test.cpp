/*
 * Checks WriteFileSafely and WriteImageFile by what a caller can observe: the reason text from
 * Outcome, the bytes left on disk, and a folder listing that would show any leftover temporary
 * file. In ordinary folders the whole file is replaced. A failing content writer, a path that is
 * not a regular file, or a missing parent leaves everything as it was. Fixtures build a folder the
 * unprivileged user cannot write and a small filled tmpfs, and test::RunUnprivileged runs the
 * write so that permissions apply. Inode and modification-time checks tell writing in place apart
 * from rewriting.
 */
#include "platform/codecs/image_saver.h"
#include "platform/files/safe_write.h"
#include "tests/disk_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace pakuma {
namespace {

// Hidden and system entries are listed too, so a leftover dot-file still fails an equality check
// on the listing.
QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

ino_t InodeOf(const QString& path)
{
    struct stat st {};
    // Gives 0 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

mode_t TypeOf(const QString& path)
{
    struct stat st {};
    // Only the S_IFMT bits are kept, so the refusal tests compare the kind of entry and not its
    // permissions. stat follows links, so a link to a FIFO reports the FIFO, and a failed stat
    // gives 0 both before and after the write.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Nanoseconds: a write that reaches the file changes it.
std::int64_t ModifiedAt(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // Seconds and nanoseconds are folded into one count so two writes within the same second still
    // differ; 5 s and 20 ns gives 5'000'000'020.
    return std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
}

// "ok" or the reason, as a child process can report it back.
std::string Outcome(const WriteResult& r) { return r ? "ok" : r.reason.toStdString(); }

TEST(SafeWrite, CreatesAndReplacesWholeFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    // The first content is longer on purpose. If "short" were written over its start without
    // cutting the file, the file would read "shortg first content" instead of "short".
    EXPECT_EQ(Outcome(WriteFileSafely(path, "a long first content")), "ok");
    EXPECT_EQ(test::ReadBytes(path), "a long first content");
    EXPECT_EQ(Outcome(WriteFileSafely(path, "short")), "ok");
    EXPECT_EQ(test::ReadBytes(path), "short");
    // Only the target is left, so no temporary file stays beside it after either write.
    EXPECT_EQ(Listing(dir.path()), QStringList{QStringLiteral("preset.ini")});
}

TEST(SafeWrite, ContentThatCannotBeMadeKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("box.png"));
    test::WriteBytes(path, "old picture");
    // The writer puts some bytes on the device and then returns false to report failure. The test
    // needs a non-empty reason, the old bytes intact and no partial file left.
    const WriteResult r = WriteFileSafely(path, [](QIODevice& device) {
        device.write("half a pic");
        return false;
    });
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.reason.isEmpty());
    EXPECT_EQ(test::ReadBytes(path), "old picture");
    EXPECT_EQ(Listing(dir.path()), QStringList{QStringLiteral("box.png")});
}

// One refused target: a name used as the instance suffix, a builder that makes the obstacle inside
// the temporary folder, and the exact reason text expected.
struct Refusal {
    const char* name;
    std::function<QString(const QTemporaryDir&)> make; // returns the path to write
    const char* reason;
};

class SafeWriteRefuses : public testing::TestWithParam<Refusal> {};

TEST_P(SafeWriteRefuses, WhatIsNotARegularFile)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(dir);
    // The kind is recorded first so the test can show that refusing did not replace the entry, for
    // example turning a directory into a regular file.
    const mode_t type = TypeOf(path);
    EXPECT_EQ(Outcome(WriteFileSafely(path, "picture")), GetParam().reason);
    EXPECT_EQ(TypeOf(path), type) << "left as it was";
}

QString MakeFifo(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("box.png"));
    ::mkfifo(QFile::encodeName(path).constData(), 0666);
    return path;
}

// The last argument names each instance after Refusal::name, giving names such as
// Kinds/SafeWriteRefuses.WhatIsNotARegularFile/fifo.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SafeWriteRefuses,
    testing::Values(
        Refusal{"directory",
                [](const QTemporaryDir& dir) {
                    // "Is a directory" is the system's text for EISDIR, while the FIFO and device
                    // cases expect the code's own wording.
                    QDir(dir.path()).mkdir(QStringLiteral("box.png"));
                    return dir.filePath(QStringLiteral("box.png"));
                },
                "Is a directory"},
        Refusal{"fifo", MakeFifo, "it is a FIFO, not a regular file"},
        Refusal{"link_to_fifo",
                [](const QTemporaryDir& dir) {
                    const QString link = dir.filePath(QStringLiteral("link.png"));
                    // The link points at the FIFO and the expected reason is the FIFO's, so the
                    // write is judged by the link's target and not by the link itself.
                    QFile::link(MakeFifo(dir), link);
                    return link;
                },
                "it is a FIFO, not a regular file"},
        Refusal{"device", [](const QTemporaryDir&) { return QStringLiteral("/dev/null"); },
                "it is a device, not a regular file"},
        Refusal{"missing_folder",
                [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("missing/box.png")); },
                "No such file or directory"},
        Refusal{"file_as_folder",
                [](const QTemporaryDir& dir) {
                    // A regular file used as a path component makes the system report "Not a
                    // directory".
                    test::WriteBytes(dir.filePath(QStringLiteral("file")), "x");
                    return dir.filePath(QStringLiteral("file/box.png"));
                },
                "Not a directory"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// A folder the unprivileged user cannot write, holding a file it may write
// ("box.png") and one it may not ("locked.png").
class ReadOnlyFolder : public testing::Test {
protected:
    // The files are written and their modes set before the folder becomes 0555, since nothing can
    // be created in it afterwards.
    void SetUp() override
    {
        test::OpenToEveryone(dir.path());
        test::WriteBytes(path, "old picture of medium length");
        test::WriteBytes(locked, "locked");
        ::chmod(QFile::encodeName(path).constData(), 0666);
        ::chmod(QFile::encodeName(locked).constData(), 0444);
        ::chmod(QFile::encodeName(folder).constData(), 0555);
    }
    // Write permission is given back so QTemporaryDir can delete the folder's entries when it is
    // destroyed.
    void TearDown() override { ::chmod(QFile::encodeName(folder).constData(), 0755); }

    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir exists before this lambda makes ro
    // inside it, and path and locked are built on folder.
    QString folder = [this] {
        QDir(dir.path()).mkdir(QStringLiteral("ro"));
        return dir.filePath(QStringLiteral("ro"));
    }();
    QString path = folder + QStringLiteral("/box.png");
    QString locked = folder + QStringLiteral("/locked.png");
};

TEST_F(ReadOnlyFolder, ExistingWritableFileIsWrittenInPlace)
{
    const ino_t inode = InodeOf(path);
    // A longer then a shorter content: in a 0555 folder nothing can be created beside the file, so
    // both writes must go into the existing file, and "short" checks that it is cut to its new
    // length.
    for (const std::string content : {"a longer new picture than the one before", "short"}) {
        const auto outcome = test::RunUnprivileged([&] { return Outcome(WriteFileSafely(path, content)); });
        EXPECT_EQ(outcome, "ok");
        EXPECT_EQ(test::ReadBytes(path), content);
    }
    // The same inode after both writes shows the file was written in place, not replaced.
    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(Listing(folder), (QStringList{QStringLiteral("box.png"), QStringLiteral("locked.png")}));
}

// new.png cannot be created in a 0555 folder and locked.png is 0444, so both give EACCES's text
// and neither adds an entry.
TEST_F(ReadOnlyFolder, OtherWritesAreRefusedWithTheSystemsReason)
{
    const QString fresh = folder + QStringLiteral("/new.png");
    EXPECT_EQ(test::RunUnprivileged([&] { return Outcome(WriteFileSafely(fresh, "picture")); }),
              "Permission denied");
    EXPECT_EQ(test::RunUnprivileged([&] { return Outcome(WriteFileSafely(locked, "picture")); }),
              "Permission denied");
    EXPECT_EQ(test::ReadBytes(locked), "locked");
    EXPECT_EQ(Listing(folder), (QStringList{QStringLiteral("box.png"), QStringLiteral("locked.png")}));
}

TEST_F(ReadOnlyFolder, LengthThatCannotBeReservedLeavesTheFileUntouched)
{
    const auto outcome = test::RunUnprivileged([&] {
        // Under a 40-byte limit a 100-byte content gives EFBIG's "File too large", and the 28-byte
        // old content survives whole.
        test::FileSizeLimit limit(40);
        return Outcome(WriteFileSafely(path, std::string(100, 'n')));
    });
    EXPECT_EQ(outcome, "File too large");
    EXPECT_EQ(test::ReadBytes(path), "old picture of medium length");
}

class FullDisk : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixture needs a mounted small tmpfs and skips the test otherwise.
        if (!disk.IsMounted())
            GTEST_SKIP() << "mounting a small tmpfs needs root";
        test::WriteBytes(path, old);
        ::chmod(QFile::encodeName(path).constData(), 0666);
        // The old file is written before the disk is filled, so it exists and no room is left for
        // a new copy.
        disk.FillUp();
    }

    test::SmallDisk disk{64};
    QString path = disk.FilePath(QStringLiteral("preset.ini"));
    std::string old = std::string(3000, 'o');
};

TEST_F(FullDisk, ReplacingKeepsTheOldFile)
{
    // 20000 bytes cannot fit, so only the filler and the untouched 3000-byte file remain.
    EXPECT_EQ(Outcome(WriteFileSafely(path, std::string(20000, 'n'))), "No space left on device");
    EXPECT_EQ(test::ReadBytes(path), old);
    EXPECT_EQ(Listing(disk.Path()), (QStringList{QStringLiteral("filler"), QStringLiteral("preset.ini")}));
}

// Qt's PNG writer drops its row buffer when the device fails mid-picture.
// That leak is Qt's own, so the leak checker overlooks what is allocated
// while this lives.
struct QtLeakOverlooked {
#ifdef __SANITIZE_ADDRESS__
    // Allocations made between __lsan_disable and __lsan_enable are not reported as leaks. Copying
    // is deleted so each disable pairs with exactly one enable.
    QtLeakOverlooked() { __lsan_disable(); }
    ~QtLeakOverlooked() { __lsan_enable(); }
#else
    QtLeakOverlooked() = default;
#endif
    QtLeakOverlooked(const QtLeakOverlooked&) = delete;
    QtLeakOverlooked& operator=(const QtLeakOverlooked&) = delete;
};

// Encoders write in many small pieces, and the disk fills part way
// through; the reason must still be the system's, not a guess about the
// encoding.
TEST(DiskFillingUp, PictureOfEveryFormatGivesTheSystemsReason)
{
    test::SmallDisk disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    // The noisy pixels keep every encoder from shrinking the 400x400 picture to a size that still
    // fits.
    QImage noise(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, static_cast<QRgb>((x * 2654435761u) ^ (y * 40503u) ^ (x * y * 97u)));
    for (const char* name : {"box.bmp", "box.png", "box.jpg", "box.gif"}) {
        SCOPED_TRACE(name);
        const QString picture = disk.FilePath(QString::fromLatin1(name));
        // The leak checker is switched off only for the PNG pass and switched back on when the
        // optional is destroyed at the end of that iteration.
        std::optional<QtLeakOverlooked> overlooked;
        if (picture.endsWith(u".png"))
            overlooked.emplace();
        EXPECT_EQ(Outcome(WriteImageFile(noise, picture, 100)), "No space left on device");
        // No partial picture is left under the target name, and the final listing shows no
        // temporary files either.
        EXPECT_FALSE(QFile::exists(picture));
    }
    EXPECT_EQ(Listing(disk.Path()), QStringList{});
}

TEST_F(FullDisk, InPlaceRefusesBeforeChangingAByte)
{
    ::chmod(QFile::encodeName(disk.Path()).constData(), 0555);
    // The folder is already 0555, so the unprivileged write cannot create a temporary file and
    // must work in place.
    const std::int64_t modified = ModifiedAt(path);
    const auto grow = test::RunUnprivileged([&] { return Outcome(WriteFileSafely(path, std::string(20000, 'n'))); });
    EXPECT_EQ(grow, "No space left on device");
    EXPECT_EQ(test::ReadBytes(path), old);
    // An unchanged modification time shows the 20000-byte write was refused before touching the
    // file, not restored afterwards.
    EXPECT_EQ(ModifiedAt(path), modified) << "refused before writing, not put back after";
    // Fewer bytes than before need no new space.
    const auto shrink = test::RunUnprivileged([&] { return Outcome(WriteFileSafely(path, "short")); });
    // 5 bytes over the old 3000 need no new space on the full disk, so writing in place succeeds.
    EXPECT_EQ(shrink, "ok");
    EXPECT_EQ(test::ReadBytes(path), "short");
}

} // namespace
} // namespace pakuma
