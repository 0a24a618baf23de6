/*
 * Checks the CSV reader against a table of texts, each paired with the records it must give: the
 * line each record starts on, its cells, and a fragment of any error attached to it. The
 * parameterized test walks the records in order and compares all three. The cases cover line ends,
 * quoting, a byte order mark, blank lines, and the choice of separator from the first line. Two
 * further tests check that the streaming reader finds the separator when text arrives one
 * character at a time, and that an unclosed quote fails the whole read with an error that names
 * its line.
 */
#include "cli/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pakuma::cli {
namespace {

struct Record {
    int line;
    std::vector<std::string> cells;
    // Checked with contains, so a short fragment of the reader's message is enough.
    std::string error; // part of the record's reason, "" for none
};

struct CsvCase {
    const char* name;
    std::string text;
    std::vector<Record> records;
};

class CsvTable : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvTable, SplitsRecordsAndCountsLines)
{
    QString error;
    const auto records = ReadCsv(QString::fromStdString(GetParam().text), error);
    // ReadCsv gives an empty optional on failure and puts the reason in error, which is printed
    // here.
    ASSERT_TRUE(records) << error.toStdString();
    // The counts must match before the loop indexes both lists.
    ASSERT_EQ(records->size(), GetParam().records.size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        const CsvRecord& got = (*records)[i];
        const Record& want = GetParam().records[i];
        EXPECT_EQ(got.line, want.line) << "record " << i;
        // The cells become std::string so that gtest can print both vectors on a mismatch.
        std::vector<std::string> cells;
        for (const QString& cell : got.cells)
            cells.push_back(cell.toStdString());
        EXPECT_EQ(cells, want.cells) << "record " << i;
        if (want.error.empty())
            EXPECT_TRUE(got.error.isEmpty()) << got.error.toStdString();
        else
            EXPECT_TRUE(got.error.contains(QString::fromStdString(want.error))) << got.error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvTable,
    testing::Values(
        CsvCase{"plain", "a,b\n1,2\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        CsvCase{"no_final_line_end", "a,b\n1,2", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}}},
        CsvCase{"crlf_and_lone_cr", "a,b\r\n1,2\r3,4\r\n", {{1, {"a", "b"}, ""}, {2, {"1", "2"}, ""}, {3, {"3", "4"}, ""}}},
        CsvCase{"empty_cells", "a,,c\n,,\n", {{1, {"a", "", "c"}, ""}, {2, {"", "", ""}, ""}}},
        CsvCase{"quoted_comma_and_doubled_quote", "\"x,y\",\"say \"\"hi\"\"\"\n",
                {{1, {"x,y", "say \"hi\""}, ""}}},
        CsvCase{"line_breaks_inside_quotes_count", "\"two\nlines\",b\r\n\"cr\r\nlf\",c\nlast,d\n",
                {{1, {"two\nlines", "b"}, ""}, {3, {"cr\r\nlf", "c"}, ""}, {5, {"last", "d"}, ""}}},
        CsvCase{"byte_order_mark_skipped", "\xEF\xBB\xBFleft,right\n", {{1, {"left", "right"}, ""}}},
        CsvCase{"blank_lines_left_out", "a\n\n  \r\n\nb\n", {{1, {"a"}, ""}, {5, {"b"}, ""}}},
        CsvCase{"quoted_empty_is_a_record", "\"\"\n", {{1, {""}, ""}}},
        CsvCase{"quote_inside_plain_cell_is_text", "Bob's \"best\".jpg,x\n", {{1, {"Bob's \"best\".jpg", "x"}, ""}}},
        CsvCase{"text_after_closing_quote", "\"a\"b,c\nd,e\n",
                {{1, {"ab", "c"}, "after the closing quote of cell 1"}, {2, {"d", "e"}, ""}}},
        CsvCase{"empty_text", "", {}},
        CsvCase{"semicolons_from_the_first_line", "a;b;\"c;d\"\n1,5;2;\"x\"\"y\"\n",
                {{1, {"a", "b", "c;d"}, ""}, {2, {"1,5", "2", "x\"y"}, ""}}},
        CsvCase{"tabs_from_the_first_line", "a\tb\tc\n1,2\t;\t\n", {{1, {"a", "b", "c"}, ""}, {2, {"1,2", ";", ""}, ""}}},
        CsvCase{"most_frequent_separator_wins", "a,b;c;d\nx;y\n", {{1, {"a,b", "c", "d"}, ""}, {2, {"x", "y"}, ""}}},
        CsvCase{"quoted_separators_do_not_count", "\"a;b;c\",d\n1,2\n", {{1, {"a;b;c", "d"}, ""}, {2, {"1", "2"}, ""}}},
        CsvCase{"line_break_in_quoted_header", "\"a\nb\";c\n1;2\n", {{1, {"a\nb", "c"}, ""}, {3, {"1", "2"}, ""}}},
        CsvCase{"one_column_reads_commas", "a\nb;c,d\n", {{1, {"a"}, ""}, {2, {"b;c", "d"}, ""}}}),
    [](const testing::TestParamInfo<CsvCase>& param) { return std::string(param.param.name); });

// The separator is found however the first line arrives: here a character
// at a time, as from a slow pipe.
TEST(CsvReader, SeparatorOfAHeaderThatArrivesInPieces)
{
    // The header has two semicolons outside quotes and commas only inside them, so ';' is right
    // only if the quoted cell is read whole.
    const QString text = QStringLiteral("left;right;\"a,b,c\"\ns.png;f.jpg;x,y\n");
    qsizetype given = 0;
    // Each call appends exactly one character and returns false once the text is used up, which
    // ends the stream.
    CsvStream stream([&](QString& more) {
        if (given == text.size())
            return false;
        more += text.at(given++);
        return true;
    });
    // Next has to keep pulling characters until the header line ends before it can know the
    // separator.
    const std::optional<CsvRecord> header = stream.Next();
    ASSERT_TRUE(header);
    EXPECT_EQ(stream.Separator(), QChar(u';'));
    EXPECT_EQ(header->cells, (QStringList{"left", "right", "a,b,c"}));
    const std::optional<CsvRecord> row = stream.Next();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cells, (QStringList{"s.png", "f.jpg", "x,y"}));
    // After the last record, and once the callback has returned false, Next gives nothing.
    EXPECT_FALSE(stream.Next());
}

TEST(CsvReader, UnclosedQuoteNamesItsLine)
{
    QString error;
    EXPECT_FALSE(ReadCsv(QStringLiteral("a,b\n1,2\n3,\"open\n4,5\n"), error));
    EXPECT_TRUE(error.contains(QStringLiteral("line 3"))) << error.toStdString();
}

} // namespace
} // namespace pakuma::cli
