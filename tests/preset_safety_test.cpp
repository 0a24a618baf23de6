// The preset file against hand edits, other programs and failing disks:
// nothing stored may be lost, and every failure is reported.
#include "presets/ini_file.h"
#include "presets/preset_data.h"
#include "presets/preset_name.h"
#include "presets/preset_store.h"
#include "tests/disk_fixtures.h"
#include "tests/file_fixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pakuma {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Default settings with only the height changed, so a saved data line differs from the defaults in
// its first number only, e.g. Height(333) writes "333,90,...,1,1".
BoxParams Height(int height)
{
    BoxParams p;
    p.totalHeight = height;
    return p;
}

// Collects the parts of a listing that the tests compare; currentHeight is the current preset's
// totalHeight.
struct Listed {
    std::vector<std::string> names;
    std::string current;
    int currentHeight = 0;
};

Listed ListOf(const CPresetStore& store)
{
    const PresetListing listing = store.List();
    return {listing.names, listing.current, listing.currentParams.totalHeight};
}

struct VariantCase {
    const char* name;
    std::string text;
};

// The store is built straight on the file path instead of through Init on a folder.
class HandEditedFile : public testing::TestWithParam<VariantCase> {
protected:
    QTemporaryDir dir;
    CPresetStore store{dir.filePath(QStringLiteral("preset.ini"))};
};

// One file, as editors and other systems save it: every variant lists both
// presets with B current, and a save keeps both with their settings.
TEST_P(HandEditedFile, ReadsAndKeepsEveryPreset)
{
    WriteBytes(store.Path(), GetParam().text);
    const Listed before = ListOf(store);
    EXPECT_EQ(before.names, (std::vector<std::string>{"Box A", "Box B"}));
    EXPECT_EQ(before.current, "Box B");
    EXPECT_EQ(before.currentHeight, 222);
    EXPECT_EQ(store.ReadParams("Box A").totalHeight, 111);

    // Every variant must come out as these same bytes: CRLF line ends, one leading space on
    // headers and keys, none on the comment line, blank lines and the byte order mark gone, a
    // current key in each section, and the mark moved from B to the new C.
    ASSERT_EQ(store.SaveNewPreset(Height(333), "C").status, PresetOutcome::Done);
    EXPECT_EQ(ReadBytes(store.Path()), "; mine\r\n [Box A]\r\n current=\r\n data=111,90,85,20,120,25,15,90,90,90,1,1\r\n"
                                       " [Box B]\r\n current=\r\n data=222,90,85,20,120,25,15,90,90,90,1,0\r\n"
                                       " [C]\r\n current=true\r\n data=333,90,85,20,120,25,15,90,90,90,1,1\r\n");
}

// Builds the same seven lines with the given line end; finalEnd false leaves the last line without
// one, and start is put in front, e.g. a byte order mark.
std::string Variant(const std::string& lineEnd, bool finalEnd, const std::string& start = {})
{
    const std::vector<std::string> lines{"; mine",        "[Box A]", "current=", "data=111,90,85,20,120,25,15,90,90,90,1,1",
                                         "[Box B]",       "current=true",
                                         "data=222,90,85,20,120,25,15,90,90,90,1,0"};
    std::string text = start;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() || finalEnd ? lineEnd : "");
    return text;
}

// The last variant mixes LF, CRLF and a lone CR, and adds tabs, indents and blank lines.
INSTANTIATE_TEST_SUITE_P(
    Variants, HandEditedFile,
    testing::Values(VariantCase{"crlf_as_written", Variant("\r\n", true)},
                    VariantCase{"lf", Variant("\n", true)},
                    VariantCase{"cr_only", Variant("\r", true)},
                    VariantCase{"no_final_line_end", Variant("\r\n", false)},
                    VariantCase{"cr_only_no_final_line_end", Variant("\r", false)},
                    VariantCase{"byte_order_mark", Variant("\r\n", true, "\xEF\xBB\xBF")},
                    VariantCase{"byte_order_mark_lf_no_final", Variant("\n", false, "\xEF\xBB\xBF")},
                    VariantCase{"blank_lines_and_indents", "\n; mine\n\n  [Box A]\r\n\tcurrent=\r\n"
                                                           "  data=111,90,85,20,120,25,15,90,90,90,1,1\n\n"
                                                           "[Box B]\ncurrent=true\rdata=222,90,85,20,120,25,15,90,90,90,1,0\n\n"}),
    [](const testing::TestParamInfo<VariantCase>& param) { return std::string(param.param.name); });

struct NoteCase {
    const char* name;
    std::string text;
    std::string afterSave;
};

class NoteInAPreset : public testing::TestWithParam<NoteCase> {
protected:
    QTemporaryDir dir;
    CPresetStore store{dir.filePath(QStringLiteral("preset.ini"))};
};

// A line typed by hand that is neither header, key nor comment stays where
// it was through a save, and the preset it sits in keeps its settings.
TEST_P(NoteInAPreset, StaysAndThePresetKeepsItsSettings)
{
    // The note line does not hide the data key that follows it, so Tall still reads as height 300.
    WriteBytes(store.Path(), GetParam().text);
    EXPECT_EQ(ListOf(store).names, std::vector<std::string>{"Tall"});
    EXPECT_EQ(store.ReadParams("Tall").totalHeight, 300);

    ASSERT_EQ(store.SaveNewPreset(Height(5), "C").status, PresetOutcome::Done);
    // The note keeps its own text and indent and gets no leading space; the current key is put
    // straight after the header, above the note; a note without a final line end gets CRLF.
    EXPECT_EQ(ReadBytes(store.Path()), GetParam().afterSave);
    EXPECT_EQ(ListOf(store).names, (std::vector<std::string>{"Tall", "C"}));
    std::optional<BoxParams> params;
    ASSERT_EQ(store.ApplyPreset("Tall", params).status, PresetOutcome::Done);
    EXPECT_EQ(params->totalHeight, 300);
}

// The bytes each save appends for the new preset C, which always goes last and is marked current.
const std::string kSavedC = " [C]\r\n current=true\r\n data=5,90,85,20,120,25,15,90,90,90,1,1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Places, NoteInAPreset,
    testing::Values(NoteCase{"between_header_and_data", "[Tall]\nnotes: for the tall boxes\ndata=300\n",
                             " [Tall]\r\n current=\r\nnotes: for the tall boxes\r\n data=300\r\n" + kSavedC},
                    NoteCase{"below_a_comment_indented", "[Tall]\n; mine\n   notes: x\ndata=300\n",
                             " [Tall]\r\n current=\r\n; mine\r\n   notes: x\r\n data=300\r\n" + kSavedC},
                    NoteCase{"last_line", "[Tall]\r\ndata=300\r\nnotes: x",
                             " [Tall]\r\n current=\r\n data=300\r\nnotes: x\r\n" + kSavedC},
                    NoteCase{"before_any_preset", "notes: x\n[Tall]\ndata=300\n",
                             "notes: x\r\n [Tall]\r\n current=\r\n data=300\r\n" + kSavedC}),
    [](const testing::TestParamInfo<NoteCase>& param) { return std::string(param.param.name); });

class PresetSafety : public testing::Test {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("preset.ini")); }
    QTemporaryDir dir;
    CPresetStore store{dir.filePath(QStringLiteral("preset.ini"))};
};

TEST_F(PresetSafety, ForeignNamesKeepTheirBytes)
{
    // One name stored as a single Latin-1 byte and one as UTF-8; both show as the same text, yet
    // the store keeps them as two names and acts on the exact bytes it is given.
    const std::string latin1 = "Caf\xE9";
    WriteBytes(Path(), "[" + latin1 + "]\r\ndata=300\r\n[Caf\xC3\xA9]\r\ndata=400\r\n");
    const PresetListing listing = store.List();
    ASSERT_EQ(listing.names, (std::vector<std::string>{latin1, "Caf\xC3\xA9"}));
    EXPECT_EQ(DisplayName(listing.names[0]), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(DisplayName(listing.names[1]), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(NameBytes(QStringLiteral("Caf\u00E9")), "Caf\xC3\xA9");

    std::optional<BoxParams> params;
    ASSERT_EQ(store.ApplyPreset(latin1, params).status, PresetOutcome::Done);
    EXPECT_EQ(params->totalHeight, 300);
    EXPECT_EQ(store.SaveNewPreset(kDefaultParams, latin1).status, PresetOutcome::Duplicate);
    ASSERT_EQ(store.DeletePreset(latin1).status, PresetOutcome::Done);
    // Only the UTF-8 section is left, so the delete matched the Latin-1 bytes alone.
    EXPECT_EQ(ReadBytes(Path()), " [Caf\xC3\xA9]\r\n current=\r\n data=400\r\n");
}

TEST_F(PresetSafety, CommandsActOnWhatTheFileHoldsNow)
{
    WriteBytes(Path(), "[A]\r\ncurrent=true\r\ndata=100\r\n");
    const std::string before = ReadBytes(Path());
    std::optional<BoxParams> params;
    // Deleted by another program since the list was read: no section with
    // only a mark in it, nothing changed.
    EXPECT_EQ(store.ApplyPreset("Gone", params).status, PresetOutcome::Missing);
    EXPECT_FALSE(params);
    EXPECT_EQ(store.DeletePreset("Gone").status, PresetOutcome::Missing);
    // Saved by another program meanwhile: kept as it is.
    EXPECT_EQ(store.SaveNewPreset(Height(5), "A").status, PresetOutcome::Duplicate);
    EXPECT_EQ(ReadBytes(Path()), before);

    // An empty name applies the defaults and clears every mark, which rewrites the file in the
    // store's own layout.
    ASSERT_EQ(store.ApplyPreset("", params).status, PresetOutcome::Done);
    EXPECT_EQ(params, kDefaultParams);
    EXPECT_EQ(ReadBytes(Path()), " [A]\r\n current=\r\n data=100\r\n");
}

TEST_F(PresetSafety, ReadOnlyFileFailsAndKeepsEverything)
{
    WriteBytes(Path(), "[A]\r\ncurrent=true\r\ndata=100\r\n");
    const std::string before = ReadBytes(Path());
    ::chmod(QFile::encodeName(Path()).constData(), 0444);
    test::OpenToEveryone(dir.path());
    const std::optional<std::string> seen = test::RunUnprivileged([&] {
        CPresetStore mine(Path());
        std::optional<BoxParams> params;
        const PresetOutcome deleted = mine.DeletePreset("A");
        const PresetOutcome saved = mine.SaveNewPreset(kDefaultParams, "B");
        const PresetOutcome applied = mine.ApplyPreset("A", params);
        // The result chains the three status numbers, then the applied height or -1, then the
        // delete's reason, so one comparison checks all of them.
        return std::to_string(deleted.status) + std::to_string(saved.status) + std::to_string(applied.status)
               + std::to_string(params ? params->totalHeight : -1) + " " + deleted.reason.toStdString();
    });
    ASSERT_TRUE(seen);
    // Failed, failed, failed to mark, yet the settings were read.
    EXPECT_EQ(*seen, "333100 Permission denied");
    EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(PresetSafety, FifoOrFolderIsRefusedWithoutWaiting)
{
    // Opening a FIFO for reading blocks until some writer opens it, so the time limit checks that
    // the store refuses it by its file type and never waits on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0644), 0);
    QElapsedTimer clock;
    clock.start();
    CPresetStore fifo;
    // Init on the folder finds the FIFO under the preset file's name.
    fifo.Init(dir.path() + QLatin1Char('/')); // the window's start-up
    PresetListing listing = fifo.List();
    EXPECT_FALSE(listing.readable);
    EXPECT_EQ(listing.reason, QStringLiteral("it is a FIFO, not a regular file"));
    EXPECT_EQ(fifo.SaveNewPreset(kDefaultParams, "A").status, PresetOutcome::Failed);
    QString reason;
    EXPECT_FALSE(fifo.CreateIfMissing(reason));
    EXPECT_LT(clock.elapsed(), 5000);

    // The folder's own path is given as the file, and the reason is the system's error text.
    CPresetStore folder(dir.path());
    listing = folder.List();
    EXPECT_FALSE(listing.readable);
    EXPECT_EQ(listing.reason, QStringLiteral("Is a directory"));
    EXPECT_EQ(folder.DeletePreset("A").status, PresetOutcome::Failed);
}

// A file far larger than any preset file is refused unread by every
// command, with the reason, and left as it is; the limit itself is read.
TEST_F(PresetSafety, OversizeFileIsRefusedUnread)
{
    const std::string start = "[A]\r\ncurrent=true\r\ndata=100\r\n";
    WriteBytes(Path(), start);
    // The file grows to one byte past the limit without the extra bytes being written.
    ASSERT_TRUE(QFile::resize(Path(), CIniFile::kMaxFileBytes + 1)); // sparse: nothing more is written
    const QString tooLarge = QStringLiteral("the file is larger than 64 MiB, too large for a preset file");
    const PresetListing listing = store.List();
    EXPECT_FALSE(listing.readable);
    EXPECT_EQ(listing.reason, tooLarge);
    EXPECT_TRUE(listing.names.empty());
    std::optional<BoxParams> params;
    // All three commands run while the list is built, in order, before the loop checks any of
    // them.
    for (const PresetOutcome& outcome :
         {store.SaveNewPreset(kDefaultParams, "B"), store.ApplyPreset("A", params), store.DeletePreset("A")}) {
        EXPECT_EQ(outcome.status, PresetOutcome::Failed);
        EXPECT_EQ(outcome.reason, tooLarge);
    }
    EXPECT_FALSE(params);
    EXPECT_FALSE(store.WritePreset(kDefaultParams, "A"));
    EXPECT_FALSE(store.MarkCurrent(""));
    // The size and the first bytes are unchanged, so nothing was truncated or rewritten.
    EXPECT_EQ(QFileInfo(Path()).size(), CIniFile::kMaxFileBytes + 1);
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(static_cast<qint64>(start.size())).toStdString(), start);
    file.close();

    // At exactly the limit the file is read again, so the limit itself is allowed.
    ASSERT_TRUE(QFile::resize(Path(), CIniFile::kMaxFileBytes));
    EXPECT_EQ(store.List().current, "A");
}

TEST_F(PresetSafety, FullDiskInPlaceLeavesTheOldFile)
{
    test::SmallDisk disk(64);
    if (!disk.IsMounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString path = disk.FilePath(QStringLiteral("preset.ini"));
    WriteBytes(path, "[A]\r\ncurrent=true\r\ndata=100\r\n");
    const std::string before = ReadBytes(path);
    ::chmod(QFile::encodeName(path).constData(), 0666);
    disk.FillUp();
    ::chmod(QFile::encodeName(disk.Path()).constData(), 0555); // the store cannot make files here
    const std::optional<std::string> seen = test::RunUnprivileged([&] {
        CPresetStore mine(path);
        // A 20000-character name makes the new content longer than the room left on the disk.
        const PresetOutcome saved = mine.SaveNewPreset(kDefaultParams, std::string(20000, 'n'));
        return std::to_string(saved.status) + " " + saved.reason.toStdString();
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, "3 No space left on device");
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(PresetSafety, LockLeftByACrashedProgramIsTakenOver)
{
    WriteBytes(Path(), "[A]\r\ndata=100\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
        // _exit skips the lock's destructor, so the lock file stays behind with a process that has
        // ended as its owner.
        QLockFile lock(Path() + QStringLiteral(".lock"));
        ::_exit(lock.tryLock(0) ? 0 : 1); // ends holding it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(Path() + QStringLiteral(".lock")));
    QElapsedTimer clock;
    clock.start();
    // The save is expected to take over the dead owner's lock within the time limit and remove the
    // lock file when it is done.
    EXPECT_EQ(store.SaveNewPreset(kDefaultParams, "B").status, PresetOutcome::Done);
    EXPECT_LT(clock.elapsed(), 5000) << "a dead owner's lock is not waited out";
    EXPECT_EQ(ListOf(store).names, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(QFile::exists(Path() + QStringLiteral(".lock")));
}

// Writers in separate processes, each saving its own presets one by one.
struct WriterCase {
    const char* name;
    bool firstUnprivileged;
    bool secondUnprivileged;
};

class TwoProcesses : public testing::TestWithParam<WriterCase> {};

// Forks a writer; the parent gets the child's id back at once, and the child exits 0 only if every
// one of its saves returned Done.
pid_t StartWriter(bool unprivileged, const QString& path, const std::string& prefix, int count)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    // Groups and the group id are dropped before the user id, since after setuid the process may
    // no longer change them; exit code 2 marks a failed switch.
    if (unprivileged && ::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody ? nobody->pw_gid : 65534) != 0
            || ::setuid(nobody ? nobody->pw_uid : 65534) != 0)
            ::_exit(2);
    }
    CPresetStore store(path);
    int failed = 0;
    for (int i = 0; i < count; ++i)
        if (store.SaveNewPreset(Height(i), prefix + std::to_string(i)).status != PresetOutcome::Done)
            ++failed;
    ::_exit(failed == 0 ? 0 : 1);
}

TEST_P(TwoProcesses, SavingAtOnceLosesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    // The file is readable and writable by anyone, while only root can make new files in the
    // folder.
    WriteBytes(path, "; mine\r\n[Kept]\r\ndata=7\r\n");
    ::chmod(QFile::encodeName(path).constData(), 0666);
    // The unprivileged writer meets a folder it cannot write: it writes in
    // place, under the lock of the file itself.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    constexpr int kEach = 30;
    const pid_t first = StartWriter(GetParam().firstUnprivileged, path, "first ", kEach);
    const pid_t second = StartWriter(GetParam().secondUnprivileged, path, "second ", kEach);
    for (const pid_t writer : {first, second}) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    CPresetStore store(path);
    const PresetListing listing = store.List();
    // Each writer saves 30 presets and "Kept" was already there, so 61 names mean no save
    // overwrote another one.
    ASSERT_EQ(listing.names.size(), 2u * kEach + 1);
    EXPECT_EQ(store.ReadParams("Kept").totalHeight, 7);
    for (const char* prefix : {"first ", "second "})
        for (int i = 0; i < kEach; ++i)
            EXPECT_EQ(store.ReadParams(prefix + std::to_string(i)).totalHeight, i) << prefix << i;
    // Each writer marks its own last save, the one numbered 29, so whichever finished last is
    // current.
    EXPECT_TRUE(listing.current == "first 29" || listing.current == "second 29");
    // Neither lock files nor temporary files may be left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preset.ini")});
}

INSTANTIATE_TEST_SUITE_P(Modes, TwoProcesses,
                         testing::Values(WriterCase{"both_replace_the_file", false, false},
                                         WriterCase{"both_write_in_place", true, true},
                                         WriterCase{"one_of_each", false, true}),
                         [](const testing::TestParamInfo<WriterCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace pakuma
