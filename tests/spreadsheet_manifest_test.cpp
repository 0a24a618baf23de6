// Manifests as spreadsheets save them: semicolons or tabs between cells,
// headers in any case, empty columns at the end and Windows-1252 text.
#include "cli/batch_manifest.h"
#include "cli/command_line.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pakuma::cli {
namespace {

// Bytes that make the first piece the reader takes (64 KiB) end right
// before `offset`: blank lines after the header, which count as lines only.
std::string PaddedTo(std::size_t offset)
{
    // The header is 18 bytes, so the result is exactly `offset` bytes and the row that follows
    // starts at byte `offset`. With 65535, that row's first byte is the last byte of the first 64
    // KiB piece. The header plus offset − 18 blank lines puts the row on line offset − 18 + 2,
    // which is the line the cases expect.
    const std::string header = "left,right,output\n";
    // `offset` must be at least the header's 18 bytes, because the subtraction is unsigned.
    return header + std::string(offset - header.size(), '\n');
}

struct SheetCase {
    const char* name;
    std::string manifest;               // a header and one row that is not blank
    std::vector<std::string> arguments; // the row's, without the program name; {dir} the folder
    int line;
    bool note; // says it was read as Windows-1252
};

class SpreadsheetManifest : public testing::TestWithParam<SheetCase> {};

// Reads the whole manifest through ManifestReader. It expects exactly one row, with no error, the
// given line and arguments, and the Windows-1252 note only when the case asks for it.
TEST_P(SpreadsheetManifest, GivesTheRowItsOptions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    test::WriteBytes(path, GetParam().manifest);
    // The reader is built from a parser that has declared the program's options and parsed a
    // --batch command line, as the program does.
    QCommandLineParser parser;
    DeclareCommandLine(parser);
    ASSERT_TRUE(parser.parse({QStringLiteral("pakuma-render"), QStringLiteral("--batch"), path}));
    ManifestReader reader(path, parser);
    QString error;
    ASSERT_TRUE(reader.Open(error)) << error.toStdString();
    std::vector<ManifestRow> rows;
    QString note;
    // A note is taken after every row, because the encoding is settled in whichever piece of the
    // file holds the first byte that is not ASCII.
    while (std::optional<ManifestRow> row = reader.Next()) {
        rows.push_back(*row);
        note += reader.TakeNote();
    }
    // It is taken once more after the last row, so a note that comes only when the file runs out,
    // as in windows_1252_byte_ends_the_file, is counted too.
    note += reader.TakeNote();
    ASSERT_TRUE(reader.Error().isEmpty()) << reader.Error().toStdString();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].line, GetParam().line);
    EXPECT_TRUE(rows[0].error.isEmpty()) << rows[0].error.toStdString();
    // The expected arguments begin with the program name, followed by each word with {dir}
    // replaced by the temporary folder.
    QStringList expected{QStringLiteral("pakuma-render")};
    for (const std::string& word : GetParam().arguments)
        expected << QString::fromStdString(word).replace(QStringLiteral("{dir}"), dir.path());
    EXPECT_EQ(rows[0].arguments, expected);
    if (GetParam().note)
        EXPECT_EQ(note, path + QStringLiteral(" is not UTF-8 text; read as Windows-1252"));
    else
        EXPECT_TRUE(note.isEmpty()) << note.toStdString();
    EXPECT_TRUE(reader.TakeNote().isEmpty()); // said once
}

std::vector<std::string> Faces(const std::string& left, const std::vector<std::string>& more = {})
{
    std::vector<std::string> words{"--left", "{dir}/" + left, "--right", "{dir}/f.jpg", "--output", "{dir}/o.png"};
    words.insert(words.end(), more.begin(), more.end());
    return words;
}

// "é" and "€" as UTF-8.
const std::string kE = "\xC3\xA9";
const std::string kEuro = "\xE2\x82\xAC";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadsheetManifest,
    testing::Values(
        SheetCase{"semicolons", "left;right;output;shadow-angle\ns.png;f.jpg;o.png;10\n",
                  Faces("s.png", {"--shadow-angle", "10"}), 2, false},
        SheetCase{"tabs", "left\tright\toutput\tshadow-angle\r\ns.png\tf.jpg\to.png\t10\r\n",
                  Faces("s.png", {"--shadow-angle", "10"}), 2, false},
        SheetCase{"quoted_semicolon_in_a_cell", "left;right;output\n\"s;1.png\";f.jpg;o.png\n", Faces("s;1.png"), 2,
                  false},
        SheetCase{"commas_inside_semicolon_cells", "left;right;output;canvas\ns,1.png;f.jpg;o.png;\n",
                  Faces("s,1.png"), 2, false},
        SheetCase{"header_in_any_case", "Left,RIGHT,Output,No-Shadow,Shadow-ANGLE\ns.png,f.jpg,o.png,yes,7\n",
                  Faces("s.png", {"--no-shadow", "--shadow-angle", "7"}), 2, false},
        SheetCase{"empty_columns_after_the_last", "left;right;output;;\r\ns.png;f.jpg;o.png;;\r\n", Faces("s.png"), 2,
                  false},
        SheetCase{"empty_cells_only_in_the_rows", "left;right;output\ns.png;f.jpg;o.png; ;\n", Faces("s.png"), 2,
                  false},
        SheetCase{"rows_of_empty_cells_are_blank", "left;right;output\n;;\ns.png;f.jpg;o.png\n;;;\n\"\";\"\";\n",
                  Faces("s.png"), 3, false},
        SheetCase{"utf8_with_byte_order_mark", "\xEF\xBB\xBFleft;right;output\nCaf" + kE + ".png;f.jpg;o.png\n",
                  Faces("Caf" + kE + ".png"), 2, false},
        SheetCase{"windows_1252", "left;right;output\r\nCaf\xE9 \x80\x93.png;f.jpg;o.png\r\n",
                  Faces("Caf" + kE + " " + kEuro + "\xE2\x80\x9C.png"), 2, true},
        // A UTF-8 character split between two reads decides nothing on its own.
        SheetCase{"utf8_split_between_pieces", PaddedTo(65535) + kE + ".png,f.jpg,o.png\n", Faces(kE + ".png"),
                  65535 - 18 + 2, false},
        SheetCase{"windows_1252_after_a_piece_of_ascii", PaddedTo(65536) + "\xE9.png,f.jpg,o.png\n",
                  Faces(kE + ".png"), 65536 - 18 + 2, true},
        SheetCase{"windows_1252_byte_ends_the_file", "right;output;left\nf.jpg;o.png;s\xE9",
                  {"--right", "{dir}/f.jpg", "--output", "{dir}/o.png", "--left", "{dir}/s" + kE}, 2, true},
        SheetCase{"windows_1252_byte_ends_a_piece", PaddedTo(65535) + "\xE9.png,f.jpg,o.png\n", Faces(kE + ".png"),
                  65535 - 18 + 2, true}),
    [](const testing::TestParamInfo<SheetCase>& param) { return std::string(param.param.name); });

// An empty column name between named ones fails the whole file. Empty names at the end are dropped
// instead, so a five-cell row under that header fails only itself.
TEST(SpreadsheetManifest, StillRefusesWhatIsNotAColumn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    QCommandLineParser parser;
    DeclareCommandLine(parser);
    QString error;
    // An empty name between columns, and a cell beyond the header that holds something.
    test::WriteBytes(path, "left;;right;output\n");
    // ReadManifest returns no rows and fills `error` when the header is refused.
    EXPECT_FALSE(ReadManifest(path, parser, error));
    EXPECT_TRUE(error.contains(QStringLiteral("column \"\" is not an option"))) << error.toStdString();
    test::WriteBytes(path, "LEFT;Right;output;;\ns.png;f.jpg;o.png;;x\n");
    const auto rows = ReadManifest(path, parser, error);
    ASSERT_TRUE(rows) << error.toStdString();
    // The file is accepted, and only its row carries an error. Its five cells are counted against
    // the three names left once the header's two empty ones are dropped.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_TRUE(rows->front().error.contains(QStringLiteral("5 cells where the header has 3")))
        << rows->front().error.toStdString();
}

// A semicolon manifest saved as Windows-1252, as a user's batch meets it.
TEST(SpreadsheetManifest, RendersAWindows1252SemicolonSheet)
{
    // Runs the built program on a real folder. The sheet spells the face's name in Windows-1252
    // bytes while the file on disk has a Unicode name, so the row renders only if its cells are
    // decoded before they are used as paths.
    QTemporaryDir dir;
    test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90));
    test::WriteImage(dir, QStringLiteral("caf\u00e9.jpg"), test::PhotoLikeImage(120, 180));
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    // The trailing semicolons make an empty fifth column, and the last line of empty cells is
    // blank, so only one row is counted.
    test::WriteBytes(dir.filePath(QStringLiteral("sheet.csv")),
                     "Left;Right;Output;Total-Height;\r\nspine.png;caf\xE9.jpg;out/caf\xE9.png;150;\r\n;;;;\r\n");
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(PAKUMA_RENDER_EXE), {QStringLiteral("--batch"), QStringLiteral("sheet.csv")});
    // Waits up to 60 seconds; a run that does not finish in that time fails the test.
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 0) << err.toStdString();
    // The note comes first on standard error, prefixed with the program name, and names the sheet
    // as it was given.
    EXPECT_TRUE(err.startsWith(QStringLiteral("pakuma-render: sheet.csv is not UTF-8 text; read as Windows-1252\n")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("1 of 1 rows written"))) << err.toStdString();
    const QImage written(dir.filePath(QStringLiteral("out/caf\u00e9.png")));
    EXPECT_EQ(written.height(), 150 + 90) << "the row's total height and the reflection's";
}

} // namespace
} // namespace pakuma::cli
