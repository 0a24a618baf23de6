/*
 * Checks how a batch manifest, a CSV whose header names long options, becomes one argument list
 * per row, and how SharedFaceDecodes shares decoded faces between rows. ManifestRun writes the
 * text into a temporary folder, declares the command line, parses a batch call and hands the
 * parser to ReadManifest, so every case goes through the same path. Row and header cases are
 * tables fed to parameterized tests. The cache tests swap in decoder lambdas that count calls,
 * record the orientation or least size asked for, or throw.
 */
#include "cli/batch_manifest.h"
#include "cli/command_line.h"
#include "cli/shared_face_decodes.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace pakuma::cli {
namespace {

// Writes the manifest into a fresh folder and reads it with the given batch
// command line; "{dir}" in expectations stands for that folder.
struct ManifestRun {
    // The parser is declared before it parses. A parse failure is only recorded, so ReadManifest
    // still runs and the case's own checks show what went wrong.
    explicit ManifestRun(const std::string& text, QStringList commandLine = {})
    {
        path = dir.filePath(QStringLiteral("cat.csv"));
        test::WriteBytes(path, text);
        DeclareCommandLine(parser);
        // The first word stands as the program name, as QCommandLineParser expects, and the case's
        // extra words follow the manifest path.
        EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("pakuma-render"), QStringLiteral("--batch"), path}
                                 << commandLine));
        // rows stays empty when the manifest as a whole is unusable, with the reason in error; a
        // problem in a single row comes back in that row's own error instead.
        rows = ReadManifest(path, parser, error);
    }

    // Builds the list a row is expected to produce: the program name, then each word with every
    // "{dir}" replaced, so "{dir}/s.png" becomes the temporary folder's path followed by "/s.png".
    QStringList Expand(const std::vector<std::string>& words) const
    {
        QStringList out{QStringLiteral("pakuma-render")};
        for (const std::string& w : words)
            out << QString::fromStdString(w).replace(QStringLiteral("{dir}"), dir.path());
        return out;
    }

    // The folder is built before the constructor body takes path from it, and it lives exactly as
    // long as the run.
    QTemporaryDir dir;
    QString path;
    QCommandLineParser parser;
    QString error;
    std::optional<std::vector<ManifestRow>> rows;
};

struct RowCase {
    const char* name;
    std::string manifest; // a header and one row
    std::vector<const char*> commandLine;
    std::vector<std::string> arguments; // without the program name
    // An empty string means the row must come back without an error and with exactly the expected
    // arguments.
    const char* error;                  // part of the row's reason, or ""
};

class ManifestRows : public testing::TestWithParam<RowCase> {};

TEST_P(ManifestRows, BecomeTheArgumentsOfASingleRun)
{
    QStringList commandLine;
    for (const char* word : GetParam().commandLine)
        commandLine << QString::fromLatin1(word);
    const ManifestRun run(GetParam().manifest, commandLine);
    ASSERT_TRUE(run.rows) << run.error.toStdString();
    ASSERT_EQ(run.rows->size(), 1u);
    const ManifestRow& row = run.rows->front();
    EXPECT_EQ(row.line, 2);
    // Only the first character is tested, so any non-empty expected error takes this branch and
    // skips the argument check.
    if (*GetParam().error) {
        EXPECT_TRUE(row.error.contains(QString::fromLatin1(GetParam().error))) << row.error.toStdString();
        return;
    }
    EXPECT_TRUE(row.error.isEmpty()) << row.error.toStdString();
    // The whole list is compared, order included: command-line options first, then the three
    // faces, then options from cells.
    EXPECT_EQ(row.arguments, run.Expand(GetParam().arguments));
}

// Each face path is relative in the cells and resolved against the manifest's folder.
const std::vector<std::string> kFaces{"--left", "{dir}/s.png", "--right", "{dir}/f.jpg", "--output", "{dir}/o.png"};

// Faces({"--shadow-angle", "30"}) gives the shadow option and then the six face words, while
// Faces({}, {"--shadow-angle", "10"}) gives the faces and then the option.
std::vector<std::string> Faces(std::vector<std::string> before, const std::vector<std::string>& after = {})
{
    before.insert(before.end(), kFaces.begin(), kFaces.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

// A blank cell, even a single space, keeps the command line's value, and a filled cell overrides
// it. "Yes" and "off" set a switch, "-5" stays a value, the presets file is resolved as a path but
// a preset name is not, an absolute path is kept, and --jobs is not passed on.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestRows,
    testing::Values(
        RowCase{"paths_from_the_manifests_folder", "left,right,output\ns.png,f.jpg,o.png\n", {}, Faces({}), ""},
        RowCase{"command_line_applies", "left,right,output\ns.png,f.jpg,o.png\n", {"--shadow-angle", "30"},
                Faces({"--shadow-angle", "30"}), ""},
        RowCase{"cell_overrides_command_line", "left,right,output,shadow-angle\ns.png,f.jpg,o.png,10\n",
                {"--shadow-angle", "30"}, Faces({}, {"--shadow-angle", "10"}), ""},
        RowCase{"empty_cell_keeps_command_line", "left,right,output,shadow-angle\ns.png,f.jpg,o.png, \n",
                {"--shadow-angle", "30"}, Faces({"--shadow-angle", "30"}), ""},
        RowCase{"switch_on", "left,right,output,no-shadow\ns.png,f.jpg,o.png,Yes\n", {},
                Faces({}, {"--no-shadow"}), ""},
        RowCase{"switch_off_overrides_command_line", "left,right,output,no-shadow\ns.png,f.jpg,o.png,off\n",
                {"--no-shadow", "--no-reflection"}, Faces({"--no-reflection"}), ""},
        RowCase{"absolute_path_kept", "left,right,output\n/art/s.png,f.jpg,o.png\n", {},
                {"--left", "/art/s.png", "--right", "{dir}/f.jpg", "--output", "{dir}/o.png"}, ""},
        RowCase{"negative_value_stays_a_value", "left,right,output,left-width\ns.png,f.jpg,o.png,-5\n", {},
                Faces({}, {"--left-width", "-5"}), ""},
        RowCase{"preset_file_is_a_path_its_name_is_not",
                "left,right,output,presets,preset\ns.png,f.jpg,o.png,p.ini,Tall box\n", {},
                Faces({}, {"--presets", "{dir}/p.ini", "--preset", "Tall box"}), ""},
        RowCase{"command_line_face_for_an_empty_cell", "left,right,output\n,f.jpg,o.png\n", {"--left", "/art/s.png"},
                {"--left", "/art/s.png", "--right", "{dir}/f.jpg", "--output", "{dir}/o.png"}, ""},
        RowCase{"batch_options_not_passed_on", "left,right,output\ns.png,f.jpg,o.png\n", {"--jobs", "3"}, Faces({}), ""},
        RowCase{"too_few_cells", "left,right,output\ns.png,f.jpg\n", {}, {}, "2 cells where the header has 3"},
        RowCase{"too_many_cells", "left,right,output\ns.png,f.jpg,o.png,x\n", {}, {}, "4 cells where the header has 3"},
        RowCase{"bad_switch", "left,right,output,no-reflection\ns.png,f.jpg,o.png,maybe\n", {}, {},
                "bad value for no-reflection: \"maybe\""},
        RowCase{"broken_quoting", "left,right,output\n\"s.png\"x,f.jpg,o.png\n", {}, {}, "after the closing quote"}),
    [](const testing::TestParamInfo<RowCase>& param) { return std::string(param.param.name); });

// error is part of the message for a manifest that cannot be used at all.
struct HeaderCase {
    const char* name;
    std::string manifest;
    const char* error;
};

class ManifestHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(ManifestHeaders, MakeTheManifestUnusable)
{
    const ManifestRun run(GetParam().manifest);
    // A bad header or a broken file gives no rows at all, not a row carrying an error.
    EXPECT_FALSE(run.rows);
    EXPECT_TRUE(run.error.contains(QString::fromLatin1(GetParam().error))) << run.error.toStdString();
}

// Columns take long names without dashes, options meant once per batch are refused as columns, and
// an output column is required. In the last case the bad byte follows valid UTF-8 and 70000 blank
// lines, so the check must reach far past the start of the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestHeaders,
    testing::Values(HeaderCase{"unknown_column", "left,right,output,colour\n", "column \"colour\" is not an option"},
                    HeaderCase{"short_name", "left,right,o\n", "column \"o\" is not an option"},
                    HeaderCase{"dashes_written_out", "left,right,--output\n", "column \"--output\" is not an option"},
                    HeaderCase{"jobs_per_row", "left,right,output,jobs\n", "column \"jobs\" cannot be given per row"},
                    HeaderCase{"report_per_row", "left,right,output,report\n", "cannot be given per row"},
                    HeaderCase{"help_per_row", "left,right,output,help\n", "cannot be given per row"},
                    HeaderCase{"list_presets_per_row", "left,right,output,list-presets\n", "cannot be given per row"},
                    HeaderCase{"save_preset_per_row", "left,right,output,save-preset\n", "column \"save-preset\" cannot be given per row"},
                    HeaderCase{"delete_preset_per_row", "left,right,output,delete-preset\n", "column \"delete-preset\" cannot be given per row"},
                    HeaderCase{"same_column_twice", "left,right,output,shadow-angle,shadow-angle\n",
                               "give the same option"},
                    HeaderCase{"no_output_column", "left,right,total-height\n", "no column \"output\""},
                    HeaderCase{"empty_column_name", "left,,right,output\n", "column \"\" is not an option"},
                    HeaderCase{"nothing_at_all", "\n\n", "no header row"},
                    HeaderCase{"unclosed_quote", "left,right,output\n\"a,b,c\n", "line 2: a quoted cell never closes"},
                    HeaderCase{"not_utf8_after_utf8", "left,right,output\n\xc3\xa9,b,c\n" + std::string(70000, '\n') + "\xff,b,c\n",
                               "is not UTF-8 text"}),
    [](const testing::TestParamInfo<HeaderCase>& param) { return std::string(param.param.name); });

TEST(Manifest, MissingFileOrFolderCannotBeRead)
{
    QTemporaryDir dir;
    QCommandLineParser parser;
    DeclareCommandLine(parser);
    QString error;
    EXPECT_FALSE(ReadManifest(dir.filePath(QStringLiteral("none.csv")), parser, error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot read the manifest"))) << error.toStdString();
    // A folder exists, yet it cannot be read as a manifest either.
    EXPECT_FALSE(ReadManifest(dir.path(), parser, error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot read the manifest"))) << error.toStdString();
}

TEST(Manifest, HeaderOnlyHasNoRows)
{
    // The UTF-8 byte order mark and a CRLF line ending are accepted. A header alone gives an empty
    // list rather than an unusable manifest.
    const ManifestRun run("\xEF\xBB\xBFleft,right,output\r\n");
    ASSERT_TRUE(run.rows) << run.error.toStdString();
    EXPECT_TRUE(run.rows->empty());
}

TEST(Manifest, SameOptionKnowsAliases)
{
    // "o" is an alias of "output"; different names or unknown ones do not match.
    EXPECT_TRUE(SameOption(QStringLiteral("output"), QStringLiteral("o")));
    EXPECT_TRUE(SameOption(QStringLiteral("no-shadow"), QStringLiteral("no-shadow")));
    EXPECT_FALSE(SameOption(QStringLiteral("no-shadow"), QStringLiteral("no-reflection")));
    EXPECT_FALSE(SameOption(QStringLiteral("colour"), QStringLiteral("left")));
}

// A decoder that takes a while and counts its calls, so rows asking at the
// same time really overlap.
struct SlowDecoder {
    // Atomic because eight threads may call the decoder at once.
    std::atomic<int> calls{0};
    Image operator()(const QString&)
    {
        ++calls;
        // The pause keeps the first decode in progress while the other threads ask, so they must
        // wait on it rather than find a finished entry.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Three pixels high, so Height() shows the handle holds this image.
        return Image(QImage(2, 3, QImage::Format_RGB32));
    }
};

TEST(SharedFaceDecodes, RowsAskingTogetherShareOneDecode)
{
    SlowDecoder decoder;
    SharedFaceDecodes cache([&](const QString& path, Orientation, QSize) { return decoder(path); });
    std::vector<SharedFaceDecodes::Handle> handles(8);
    std::vector<std::thread> rows;
    for (std::size_t i = 0; i < handles.size(); ++i)
        rows.emplace_back([&, i] { handles[i] = cache.Get(QStringLiteral("covers/../spine.png")); });
    for (std::thread& row : rows)
        row.join();
    // Eight asks at the same time, one decode.
    EXPECT_EQ(decoder.calls, 1);
    EXPECT_EQ(handles.back()->get().Height(), 3);
    // The same file by another name is the same entry.
    EXPECT_EQ(cache.Get(QStringLiteral("spine.png")), handles.front());
    EXPECT_EQ(decoder.calls, 1);
}

TEST(SharedFaceDecodes, ImageNoRowHoldsIsDecodedAgain)
{
    SlowDecoder decoder;
    SharedFaceDecodes cache([&](const QString& path, Orientation, QSize) { return decoder(path); });
    SharedFaceDecodes::Handle first = cache.Get(QStringLiteral("a.png"));
    // The returned handle is dropped at once, so no row holds b.png.
    cache.Get(QStringLiteral("b.png"));
    EXPECT_EQ(decoder.calls, 2);
    cache.Get(QStringLiteral("a.png"));
    EXPECT_EQ(decoder.calls, 2); // still held
    // With its last handle gone, a.png is not kept, and the next ask decodes it a third time.
    first.reset();
    cache.Get(QStringLiteral("a.png"));
    EXPECT_EQ(decoder.calls, 3);
}

TEST(SharedFaceDecodes, UprightAndAsStoredAreTwoImages)
{
    std::vector<Orientation> asked;
    SharedFaceDecodes cache([&](const QString&, Orientation orientation, QSize) {
        asked.push_back(orientation);
        return Image(QImage(2, 3, QImage::Format_RGB32));
    });
    // Get without an orientation asks for AsStored, as the recorded list shows.
    const SharedFaceDecodes::Handle stored = cache.Get(QStringLiteral("photo.jpg"));
    const SharedFaceDecodes::Handle upright = cache.Get(QStringLiteral("photo.jpg"), Orientation::FromExif);
    EXPECT_NE(stored, upright);
    EXPECT_EQ(cache.Get(QStringLiteral("photo.jpg"), Orientation::FromExif), upright);
    // Two decodes in all, one per orientation; the repeated FromExif ask reuses its entry.
    EXPECT_EQ(asked, (std::vector{Orientation::AsStored, Orientation::FromExif}));
}

// Smooth mode reads a JPEG reduced to the row's least size, so rows asking
// for other sizes get decodes of their own; other formats are read whole
// once for all rows.
TEST(SharedFaceDecodes, LeastSizesKeepApartOnlyFilesThatDecodeReduced)
{
    const QTemporaryDir dir;
    const QString jpeg = test::WriteImage(dir, QStringLiteral("front.jpg"), test::PatternImage(16, 16));
    const QString png = test::WriteImage(dir, QStringLiteral("front.png"), test::PatternImage(16, 16));
    std::vector<std::pair<QString, QSize>> asked;
    SharedFaceDecodes cache([&](const QString& path, Orientation, QSize least) {
        asked.emplace_back(QFileInfo(path).fileName(), least);
        return Image(QImage(2, 3, QImage::Format_RGB32));
    });
    std::vector<SharedFaceDecodes::Handle> held;
    for (const QString& path : {jpeg, png})
        for (const QSize least : {QSize(4, 4), QSize(4, 4), QSize(8, 4), QSize()})
            held.push_back(cache.Get(path, Orientation::AsStored, least));
    // held[0] to held[3] are the JPEG asks and held[4] to held[7] the PNG ones.
    EXPECT_EQ(held[0], held[1]);
    EXPECT_NE(held[0], held[2]);
    EXPECT_EQ(held[4], held[7]);
    // The JPEG is decoded for 4x4, reused for the second 4x4, then decoded again for 8x4 and for
    // no size. The PNG is decoded once with an empty least size, and that entry serves all four
    // asks.
    EXPECT_EQ(asked, (std::vector<std::pair<QString, QSize>>{{"front.jpg", {4, 4}},
                                                             {"front.jpg", {8, 4}},
                                                             {"front.jpg", {}},
                                                             {"front.png", {}}}));
}

TEST(SharedFaceDecodes, ThrowingDecoderGivesAnUnreadableImage)
{
    // The exception stays inside Get, and the handle holds an empty image.
    SharedFaceDecodes cache([](const QString&, Orientation, QSize) -> Image { throw std::bad_alloc(); });
    EXPECT_TRUE(cache.Get(QStringLiteral("huge.png"))->get().IsEmpty());
}

} // namespace
} // namespace pakuma::cli
