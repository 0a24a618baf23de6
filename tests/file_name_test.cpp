// File names that are not UTF-8 (a Latin-1 "café" from an old archive)
// reach the file system as their bytes, in the core and through
// pakuma-render in any locale, and messages show their bytes escaped.
#include "platform/codecs/image_loader.h"
#include "platform/files/file_name.h"
#include "platform/files/replacing_file.h"
#include "platform/files/safe_write.h"
#include "tests/disk_fixtures.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

struct NameCase {
    const char* name;
    QByteArray bytes;
    const char* shown; // UTF-8
};

const NameCase kNames[] = {
    {"ascii", "front.png", "front.png"},
    {"utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6.jpg", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA6.jpg"},
    {"latin1", "caf\xE9.jpg", "caf\\351.jpg"},
    {"cut_sequence", "a\xC3", "a\\303"},
    {"overlong_slash", "\xC0\xAF", "\\300\\257"},
    {"encoded_surrogate", "\xED\xA0\x80", "\\355\\240\\200"},
    {"beyond_unicode", "\xF4\x90\x80\x80", "\\364\\220\\200\\200"},
    {"continuation_alone", "\x80x\xFF", "\\200x\\377"},
};

class NameBytes : public testing::TestWithParam<NameCase> {};

TEST_P(NameBytes, RoundTripAndShow)
{
    const NameCase& c = GetParam();
    const QString name = FileNameFromBytes(c.bytes);
    EXPECT_EQ(FileNameBytes(name), c.bytes);
    EXPECT_EQ(ShownFileName(name), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Names, NameBytes, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

// Real text that happens to hold U+DCxx's neighbours keeps them: a pair of
// surrogates is one character, not an escaped byte.
TEST(NameBytes, SurrogatePairsAreCharacters)
{
    const QString parcel = QString::fromUtf8("\xF0\x9F\x93\xA6");
    EXPECT_EQ(FileNameBytes(parcel), QByteArray("\xF0\x9F\x93\xA6"));
    EXPECT_EQ(ShownFileName(parcel), parcel);
}

// A temporary folder whose files may have names Qt cannot reach (it even
// leaves them out of listings): it is emptied by their bytes.
struct BytesFolder {
    QTemporaryDir dir;
    QByteArray path = QFile::encodeName(dir.path()) + '/';
    ~BytesFolder()
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path.toStdString(), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    int Count() const
    {
        int n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.toStdString()))
            ++n;
        return n;
    }
};

// A file made by its bytes, as an old archive leaves it.
void MakeFile(const QByteArray& path, const QByteArray& content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, content.constData(), std::size_t(content.size())), content.size());
    ::close(fd);
}

QByteArray ContentOf(const QByteArray& path)
{
    QFile file;
    return OpenForReading(FileNameFromBytes(path), file).isEmpty() ? file.readAll() : QByteArray("(none)");
}

TEST(NameBytes, FacesLoadAndFilesAreWrittenByTheirBytes)
{
    const BytesFolder bytesFolder;
    const QTemporaryDir& dir = bytesFolder.dir;
    const QByteArray& folder = bytesFolder.path;
    const QString face = test::WriteImage(dir, QStringLiteral("plain.png"), test::PatternImage(12, 9));
    QFile plain(face);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    MakeFile(folder + "caf\xE9.png", plain.readAll());
    const Image loaded = LoadImage(FileNameFromBytes(folder + "caf\xE9.png"));
    ASSERT_FALSE(loaded.IsEmpty()) << LoadProblemText(loaded.Problem()).toStdString();
    EXPECT_EQ(loaded.Width(), 12);

    // Written anew, then replaced; the name the bytes spell as UTF-8 is never made.
    const QString written = FileNameFromBytes(folder + "bo\xEEte.txt");
    ASSERT_TRUE(WriteFileSafely(written, QByteArrayView("first")));
    ASSERT_TRUE(WriteFileSafely(written, QByteArrayView("second")));
    EXPECT_EQ(ContentOf(folder + "bo\xEEte.txt"), "second");
    EXPECT_EQ(bytesFolder.Count(), 3) << "no temporary or mangled name is left";
}

// The program's own replacing file keeps what Qt's kept: a link's target is
// replaced and the link stays, the old permissions stay, a file the user
// may not write is refused.
TEST(ReplacingFileTest, FollowsLinksKeepsPermissionsRefusesReadOnly)
{
    const BytesFolder bytesFolder;
    const QByteArray& folder = bytesFolder.path;
    MakeFile(folder + "t\xE9rget", "old");
    ::chmod((folder + "t\xE9rget").constData(), 0640);
    ASSERT_EQ(::symlink("t\xE9rget", (folder + "link").constData()), 0);
    ReplacingFile file(FileNameFromBytes(folder + "link"));
    ASSERT_TRUE(file.Open()) << file.ErrorString().toStdString();
    file.Device().write("new");
    ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat((folder + "link").constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat((folder + "t\xE9rget").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ContentOf(folder + "t\xE9rget"), "new");

    // Others may write the folder but not the file: replacing the file
    // would go round its permissions.
    ::chmod(folder.constData(), 0777);
    ::chmod((folder + "t\xE9rget").constData(), 0644);
    const auto refused = test::RunUnprivileged([&] {
        ReplacingFile locked(FileNameFromBytes(folder + "t\xE9rget"));
        return locked.Open() ? std::string("opened") : locked.ErrorString().toStdString();
    });
    EXPECT_EQ(refused, "Permission denied");
    EXPECT_EQ(ContentOf(folder + "t\xE9rget"), "new");
}

// pakuma-render run by the shell with names that are not UTF-8, in the C
// locale and a UTF-8 one.
struct ShellRun {
    int exitCode = -1;
    QString err;
};

ShellRun RunShell(const QString& folder, const QString& script, const char* locale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    env.insert(QStringLiteral("R"), QStringLiteral(PAKUMA_RENDER_EXE));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

class Latin1Names : public testing::TestWithParam<const char*> {};

TEST_P(Latin1Names, RenderAndBatchReadAndWriteThem)
{
    const BytesFolder bytesFolder;
    const QTemporaryDir& dir = bytesFolder.dir;
    const QByteArray& folder = bytesFolder.path;
    QFile spine(test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90)));
    QFile front(test::WriteImage(dir, QStringLiteral("front.jpg"), test::PhotoLikeImage(120, 180)));
    ASSERT_TRUE(spine.open(QIODevice::ReadOnly) && front.open(QIODevice::ReadOnly));
    ::mkdir((folder + "covers").constData(), 0755);
    MakeFile(folder + "dos \xE9.png", spine.readAll());
    const QByteArray frontBytes = front.readAll();
    MakeFile(folder + "covers/caf\xE9.jpg", frontBytes);
    // A second cover whose name differs only in its byte that is not UTF-8:
    // the batch must not take one for the other.
    QFile other(test::WriteImage(dir, QStringLiteral("other.jpg"), test::PatternImage(60, 180)));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    MakeFile(folder + "covers/caf\xE8.jpg", other.readAll());

    const ShellRun single = RunShell(dir.path(),
                                     "\"$R\" --left \"$(printf 'dos \\351.png')\" --right \"$(printf 'covers/caf\\351.jpg')\" "
                                     "-o \"$(printf 'bo\\356te.png')\"",
                                     GetParam());
    EXPECT_EQ(single.exitCode, 0) << single.err.toStdString();
    EXPECT_EQ(ContentOf(folder + "bo\xEEte.png").left(4), QByteArray("\x89PNG"));

    const ShellRun missing = RunShell(dir.path(), "\"$R\" --left \"$(printf 'n\\351ant.png')\" --right front.jpg -o x.png",
                                      GetParam());
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("n\\351ant.png"))) << missing.err.toStdString();

    ::mkdir((folder + "out").constData(), 0755);
    const ShellRun batch = RunShell(dir.path(), "\"$R\" --batch-glob 'covers/*.jpg' --left \"$(printf 'dos \\351.png')\" "
                                                "-o 'out/{name}.png'",
                                    GetParam());
    EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    EXPECT_EQ(ContentOf(folder + "out/caf\xE9.png").left(4), QByteArray("\x89PNG"));
    const ShellRun alone = RunShell(dir.path(), "\"$R\" --left \"$(printf 'dos \\351.png')\" "
                                                "--right \"$(printf 'covers/caf\\350.jpg')\" -o alone.png",
                                    GetParam());
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    EXPECT_EQ(ContentOf(folder + "out/caf\xE8.png"), ContentOf(folder + "alone.png"));
    EXPECT_NE(ContentOf(folder + "out/caf\xE8.png"), ContentOf(folder + "out/caf\xE9.png"));
}

INSTANTIATE_TEST_SUITE_P(Locales, Latin1Names, testing::Values("C", "C.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.param[1] == '\0' ? "C" : "UTF8");
                         });

} // namespace
} // namespace pakuma
