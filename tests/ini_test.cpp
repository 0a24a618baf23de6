/*
 * Tests the INI preset reader, writer and file operations. ParseIni turns text into a list of
 * IniEntry records, each holding the comment lines above it, a comment mark, its section, and a
 * key and value or a verbatim line. SerializeIni writes such a list back as exact bytes. The
 * CIniFile calls load a file into that list, query or change it, and rewrite the whole normalised
 * file. The parameterised cases pin the reader's and writer's bytes, and the fixture tests check
 * what a rewrite keeps and that a failed one leaves the old file and no temporary file.
 */
#include "presets/ini_file.h"
#include "presets/ini_reader.h"
#include "presets/ini_writer.h"
#include "tests/file_fixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pakuma {

// Shows entries readably when a comparison fails.
void PrintTo(const IniEntry& e, std::ostream* os)
{
    *os << "{comments \"" << e.comments << "\", mark '" << e.commentMark << "', section \"" << e.section
        << "\", key \"" << e.key << "\", value \"" << e.value << "\", verbatim \"" << e.verbatim << "\"}";
}

namespace {

using test::ReadBytes;
using test::WriteBytes;

IniEntry Header(std::string section, char mark = ' ', std::string comments = {})
{
    // The braces follow IniEntry's member order (comments, mark, section, key, value), the same
    // order the header_value_not_written case spells out; verbatim is left empty.
    return {std::move(comments), mark, std::move(section), {}, {}};
}

IniEntry Key(std::string section, std::string key, std::string value, char mark = ' ', std::string comments = {})
{
    return {std::move(comments), mark, std::move(section), std::move(key), std::move(value)};
}

// A line that is neither header, key nor comment, kept as it stood.
IniEntry Kept(std::string section, std::string line, std::string comments = {})
{
    // Built field by field so that only comments, section and verbatim differ from a default
    // IniEntry.
    IniEntry e;
    e.comments = std::move(comments);
    e.section = std::move(section);
    e.verbatim = std::move(line);
    return e;
}

// The name becomes the test's suffix, so it may hold only letters, digits and underscores.
struct ReadCase {
    const char* name;
    std::string text;
    IniEntries expected;
};

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, ClassifiesLines)
{
    // The whole list is compared, so entry order and every field, comments included, must match.
    EXPECT_EQ(ParseIni(GetParam().text), GetParam().expected);
}

// Some cases pin odd readings as they stand: "x[Main]" gives section "[Main" because the first
// character is dropped; "[a=b]" is read as key "a" with value "b" in a section named "a=b", and
// the comment above it is lost; only one leading byte order mark is skipped; comments after the
// last entry are dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniRead,
    testing::Values(
        ReadCase{"spaces_around_header", "  [Main]  \n", {Header("Main")}},
        ReadCase{"text_after_header", "[Main] more text\n", {Header("Main")}},
        ReadCase{"spaces_inside_brackets", "[ Main ]\n", {Header(" Main ")}},
        ReadCase{"first_character_dropped", "x[Main]\n", {Header("[Main")}},
        ReadCase{"commented_header_owns_keys", "#[Old]\nk=v\n", {Header("Old", '#'), Key("Old", "k", "v")}},
        ReadCase{"commented_key", "[S]\n;colour=red\n", {Header("S"), Key("S", "colour", "red", ';')}},
        ReadCase{"untrimmed_key_and_value", "k = v\n", {Key("", "k ", " v")}},
        ReadCase{"first_equals_splits", "k=a=b\n", {Key("", "k", "a=b")}},
        ReadCase{"empty_value", "k=\n", {Key("", "k", "")}},
        ReadCase{"comment_travels_with_next", "; note\n[A]\n", {Header("A", ' ', "; note\n")}},
        ReadCase{"comment_trimmed_outside_only", "   ;  spaced   note  \n[A]\n",
                 {Header("A", ' ', ";  spaced   note\n")}},
        ReadCase{"blank_line_keeps_comment_run", "; one\n\n# two\n[A]\n", {Header("A", ' ', "; one\n# two\n")}},
        ReadCase{"empty_key_is_a_header", "[S]\n=v\n", {Header("S"), Key("S", "", "v")}},
        ReadCase{"last_line_without_feed_kept", "[A]\nk=v", {Header("A"), Key("A", "k", "v")}},
        ReadCase{"cr_only_lines", "; c\r[A]\rk=v\r", {Header("A", ' ', "; c\n"), Key("A", "k", "v")}},
        ReadCase{"mixed_line_ends", "[A]\r\nk=v\n[B]\rj=w", {Header("A"), Key("A", "k", "v"), Header("B"), Key("B", "j", "w")}},
        ReadCase{"byte_order_mark_skipped", "\xEF\xBB\xBF[A]\r\n", {Header("A")}},
        ReadCase{"only_the_first_mark_skipped", "\xEF\xBB\xBF\xEF\xBB\xBF[A]\n", {Header("\xBB\xBF[A")}},
        ReadCase{"latin1_name_kept_as_bytes", "[Caf\xE9]\n", {Header("Caf\xE9")}},
        ReadCase{"last_line_with_feed_kept", "[A]\nk=v\n", {Header("A"), Key("A", "k", "v")}},
        ReadCase{"keys_before_any_header", "k=v\n[A]\n", {Key("", "k", "v"), Header("A")}},
        ReadCase{"only_comments", "; only\n# comments\n", {}},
        ReadCase{"trailing_comments_dropped", "[A]\n; after\n", {Header("A")}},
        ReadCase{"blank_lines_leave_no_trace", "\n \t\n[A]\n\r\n", {Header("A")}},
        ReadCase{"plain_line_kept_as_it_stood", "plain\n", {Kept("", "plain")}},
        ReadCase{"plain_line_keeps_the_comment_above", "; c\nplain\n[A]\n", {Kept("", "plain", "; c\n"), Header("A")}},
        ReadCase{"plain_line_stays_in_its_section", "[Tall]\nnotes: wide\ndata=1\n",
                 {Header("Tall"), Kept("Tall", "notes: wide"), Key("Tall", "data", "1")}},
        ReadCase{"plain_line_kept_with_its_spaces", "[A]\n\t notes  \r\n", {Header("A"), Kept("A", "\t notes  ")}},
        ReadCase{"plain_line_at_the_end_kept", "[A]\nk=v\nlast", {Header("A"), Key("A", "k", "v"), Kept("A", "last")}},
        ReadCase{"key_rule_overwrites_header", "; lost\n[a=b]\n", {Key("a=b", "a", "b")}},
        ReadCase{"bracket_in_value", "[S]\nk=[x]\n", {Header("S"), Key("=[x", "", "[x")}},
        ReadCase{"bracket_without_close", "[Main\nk=v\n", {Header("Main"), Key("Main", "k", "v")}},
        ReadCase{"crlf_lines", "[A]\r\nk=v\r\n", {Header("A"), Key("A", "k", "v")}},
        ReadCase{"commented_empty_key", "#=x\n", {Key("", "", "x", '#')}},
        ReadCase{"empty_text", "", {}}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

struct WriteCase {
    const char* name;
    IniEntries entries;
    std::string expected;
};

class IniWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, WritesExactBytes)
{
    // Each entry is written with its mark as the first character (a space when not commented out)
    // and CRLF line ends, after its comment lines; a header writes only its bracketed section, and
    // a kept line is written as it stood without a mark.
    EXPECT_EQ(SerializeIni(GetParam().entries), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, IniWrite,
    testing::Values(
        WriteCase{"header_and_key", {Header("S"), Key("S", "k", "v")}, " [S]\r\n k=v\r\n"},
        WriteCase{"marks_and_comments", {Header("Old", '#', "; c\n# d\n"), Key("Old", "k", "v", ';')},
                  "; c\r\n# d\r\n#[Old]\r\n;k=v\r\n"},
        WriteCase{"header_value_not_written", {{"", ' ', "S", "", "ignored"}}, " [S]\r\n"},
        WriteCase{"empty_value", {Key("S", "k", "")}, " k=\r\n"},
        WriteCase{"empty_header", {Header("")}, " []\r\n"},
        WriteCase{"kept_line_as_it_stood", {Header("S"), Kept("S", "\tnotes: x ", "; c\n")}, " [S]\r\n; c\r\n\tnotes: x \r\n"},
        WriteCase{"nothing", {}, ""}),
    [](const testing::TestParamInfo<WriteCase>& param) { return std::string(param.param.name); });

class IniFileOps : public testing::Test {
protected:
    // Overwrites preset.ini in this test's own temporary folder on each call and returns its path.
    QString Fixture(const std::string& text)
    {
        const QString path = dir.filePath(QStringLiteral("preset.ini"));
        WriteBytes(path, text);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(IniFileOps, LoadReportsUnreadableFilesAndKeepsTheList)
{
    IniEntries entries{Header("keep")};
    // A missing file and a folder both fail and leave the list untouched; a successful load
    // replaces the list, so an empty file clears it.
    EXPECT_FALSE(CIniFile::LoadEntries(dir.filePath(QStringLiteral("missing.ini")), entries));
    EXPECT_FALSE(CIniFile::LoadEntries(dir.path(), entries)) << "a folder";
    EXPECT_EQ(entries, IniEntries{Header("keep")});
    EXPECT_TRUE(CIniFile::LoadEntries(Fixture(""), entries));
    EXPECT_TRUE(entries.empty());
}

TEST_F(IniFileOps, NewSectionInAnEmptyFile)
{
    const QString path = Fixture("");
    // With no header for S in the file, both a header and the key are appended.
    ASSERT_TRUE(CIniFile::WriteValue("k", "v", "S", path));
    EXPECT_EQ(ReadBytes(path), " [S]\r\n k=v\r\n");
}

TEST_F(IniFileOps, NewKeyLandsRightAfterItsHeader)
{
    const QString path = Fixture("[S]\na=1\nb=2\n[T]\nc=3\n");
    // The new key is inserted straight after S's header, ahead of S's existing keys, not at the
    // section's end.
    ASSERT_TRUE(CIniFile::WriteValue("n", "new", "S", path));
    EXPECT_EQ(ReadBytes(path), " [S]\r\n n=new\r\n a=1\r\n b=2\r\n [T]\r\n c=3\r\n");
}

TEST_F(IniFileOps, ChangesOnlyTheFirstOfRepeatedKeysAndKeepsMarks)
{
    const QString path = Fixture("[S]\n;k=1\nk=2\n");
    // The first k in S is changed even though it is commented out, and its ';' mark is kept;
    // ReadValue then finds that commented entry.
    ASSERT_TRUE(CIniFile::WriteValue("k", "9", "S", path));
    EXPECT_EQ(ReadBytes(path), " [S]\r\n;k=9\r\n k=2\r\n");
    EXPECT_EQ(CIniFile::ReadValue("k", "S", path), "9");
}

TEST_F(IniFileOps, QueriesFindCommentedOutEntries)
{
    const QString path = Fixture("[A]\n#[B]\nk=v\n[A]\n");
    // The commented header "#[B]" still opens section B, so k belongs to B and not A; sections are
    // listed in file order with repeats, and names match case-sensitively.
    EXPECT_EQ(CIniFile::ListSections(path), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_TRUE(CIniFile::HasSection("B", path));
    EXPECT_FALSE(CIniFile::HasSection("b", path));
    EXPECT_TRUE(CIniFile::HasKey("k", "B", path));
    EXPECT_FALSE(CIniFile::HasKey("k", "A", path));
    EXPECT_EQ(CIniFile::FindEntry("k", "B", path), std::vector<IniEntry>{Key("B", "k", "v")});
    EXPECT_TRUE(CIniFile::FindEntry("x", "B", path).empty());
}

TEST_F(IniFileOps, RemoveSectionTakesItsKeysAndComments)
{
    const QString path = Fixture("[A]\na=1\n; about B\n[B]\nb=1\n#b2=2\n[C]\n#[B]\nc=1\n");
    // c=1 follows "#[B]", so it belongs to B and goes with it; "; about B" travels with B's header
    // and goes too, leaving C empty.
    ASSERT_TRUE(CIniFile::RemoveSection("B", path));
    EXPECT_EQ(ReadBytes(path), " [A]\r\n a=1\r\n [C]\r\n");
}

TEST_F(IniFileOps, AnyChangeRewritesTheNormalisedFile)
{
    const QString path = Fixture("\n   [A]\n\n  a=1\n  plain\n; tail\n");
    // Even removing an absent section rewrites the file: blank lines go, indentation before
    // headers and keys goes, "  plain" keeps its spaces, and the trailing "; tail" is lost.
    ASSERT_TRUE(CIniFile::RemoveSection("absent", path));
    EXPECT_EQ(ReadBytes(path), " [A]\r\n a=1\r\n  plain\r\n");
}

TEST_F(IniFileOps, KeptLinesStayInPlaceAndGoWithTheirSection)
{
    const QString path = Fixture("note before\n[A]\nnotes: a\na=1\n[B]\nnotes: b\nb=1\n");
    ASSERT_TRUE(CIniFile::WriteValue("n", "new", "A", path));
    ASSERT_TRUE(CIniFile::RemoveSection("B", path));
    // "note before" sits in section "" before any header; B's kept line "notes: b" is removed with
    // B.
    EXPECT_EQ(ReadBytes(path), "note before\r\n [A]\r\n n=new\r\nnotes: a\r\n a=1\r\n");
    EXPECT_EQ(CIniFile::ListSections(path), std::vector<std::string>{"A"});
    // A section that holds only kept lines gets a header when written to.
    ASSERT_TRUE(CIniFile::WriteValue("k", "v", "", path));
    EXPECT_EQ(ReadBytes(path), "note before\r\n [A]\r\n n=new\r\nnotes: a\r\n a=1\r\n []\r\n k=v\r\n");
}

TEST_F(IniFileOps, UnreadableFileChangesNothing)
{
    const QString missing = dir.filePath(QStringLiteral("missing.ini"));
    // Queries on a missing file return empty results, changes fail, and none of them creates the
    // file.
    EXPECT_TRUE(CIniFile::ListSections(missing).empty());
    EXPECT_EQ(CIniFile::ReadValue("k", "S", missing), "");
    EXPECT_FALSE(CIniFile::WriteValue("k", "v", "S", missing));
    EXPECT_FALSE(CIniFile::RemoveSection("S", missing));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(IniFileOps, RewriteKeepsPermissionsAndLeavesNoTemporaryFile)
{
    const QString path = Fixture("[S]\nk=v\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(CIniFile::WriteValue("k", "w", "S", path));
    // Qt's permission flags use one hex digit each for owner, user, group and other; this mask
    // drops the user digit, which reflects the running user rather than the file's mode.
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // Hidden files are listed too, so a leftover dot-named temporary file would fail this.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preset.ini")});
}

TEST_F(IniFileOps, WriteFailingHalfwayKeepsTheOldFile)
{
    const std::string old = "[Keep]\nk=v\n";
    const QString path = Fixture(old);
    {
        // Files may grow to 20 bytes only, so the rewrite fails part way.
        test::FileSizeLimit limit(20);
        // The new line alone is over 200 bytes, far past the 20-byte limit, so the rewrite cannot
        // finish.
        EXPECT_FALSE(CIniFile::WriteValue("long", std::string(200, 'x'), "Keep", path));
    }
    // These checks run after the limit's scope has ended, so reading the file is not affected by
    // it.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("preset.ini")});
}

} // namespace
} // namespace pakuma
