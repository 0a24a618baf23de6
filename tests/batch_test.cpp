// pakuma-render --batch as a user runs it: a real process over a manifest.
#include "platform/codecs/image_loader.h"
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <fcntl.h>
#include <span>
#include <spawn.h>
#include <sys/wait.h>

// Declares the process environment so Spawn can hand it unchanged to the renderer it starts with
// posix_spawn.
extern char** environ;

namespace pakuma {
namespace {

// Outcome of one renderer run: exitCode stays -1 unless the process ended with a normal exit, so a
// crash or kill never passes for code 0, and err holds its standard error decoded from the local
// 8-bit encoding.
struct Result {
    int exitCode = -1;
    QString err;
};

// A folder with a spine, two fronts and room for a manifest and outputs.
class BatchRun {
public:
    // Writes the shared faces into a fresh temporary folder: a 30x90 spine, a 120x180 front and a
    // 100x150 back mirrored left to right so its pixels differ from the front's. It also makes the
    // out folder that the rows write into. Rows aimed at any other missing folder are expected to
    // fail.
    BatchRun()
    {
        test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90));
        test::WriteImage(dir, QStringLiteral("front.jpg"), test::PhotoLikeImage(120, 180));
        test::WriteImage(dir, QStringLiteral("back.jpg"), test::PhotoLikeImage(100, 150).mirrored(true, false));
        QDir(dir.path()).mkdir(QStringLiteral("out"));
    }

    // Absolute path of a name inside the temporary folder, which is how the renderer's relative
    // names resolve, since runs start there.
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Always writes cat.csv, replacing any earlier manifest, so a test can run a second batch from
    // the same folder.
    void Manifest(const std::string& text) const { test::WriteBytes(Path(QStringLiteral("cat.csv")), text); }

    // Runs pakuma-render in the folder; "{dir}" in arguments is the folder.
    Result Run(QStringList args) const
    {
        // Placeholder substitution lets an option such as --report {dir}/report.json name an
        // absolute path without the test knowing the folder in advance.
        for (QString& a : args)
            a.replace(QStringLiteral("{dir}"), dir.path());
        QProcess process;
        // Relative names in arguments and in manifest cells resolve against this folder.
        process.setWorkingDirectory(dir.path());
        // PAKUMA_RENDER_EXE is a macro expanding to a string literal, as QStringLiteral requires.
        process.start(QStringLiteral(PAKUMA_RENDER_EXE), args);
        // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
        // that returns a value. A run still going after 120 seconds is marked as a failure, and
        // its result is read anyway.
        EXPECT_TRUE(process.waitForFinished(120000));
        // Exit codes are only meaningful for a normal exit; a signalled end maps to -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // Always puts --batch cat.csv first; the extra options follow and act as shared options for
    // every row.
    Result Batch(const QStringList& more = {}) const
    {
        return Run(QStringList{QStringLiteral("--batch"), QStringLiteral("cat.csv")} << more);
    }

    // QTemporaryDir deletes the folder when the BatchRun goes out of scope, so every test starts
    // with only the three faces and an empty out.
    QTemporaryDir dir;
};

// Splits on single spaces and drops empty pieces, so no argument built this way can contain a
// space; this is why the preset name travels as Tall_box below.
QStringList Words(const char* text) { return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts); }

// Rows of a manifest beside the single run that must give the same bytes.
struct IdentityRow {
    const char* cells;  // left,right,output,total-height,shadow-angle,no-shadow,canvas,reflection-intensity,preset
    const char* single; // the single run's options besides --presets and the command line's
};

// The manifest of the rows under the header line (which ends in a line end).
std::string ManifestOf(const char* header, std::span<const IdentityRow> rows)
{
    // The header must carry its own line end, because rows are appended directly after it, each
    // closed with "\n".
    std::string manifest = header;
    for (const IdentityRow& row : rows)
        manifest += std::string(row.cells) + "\n";
    return manifest;
}

// An empty cell leaves that option to the command line or the default, so each row's single
// counterpart lists only the options whose cells are filled.
const char* const kIdentityHeader =
    "left,right,output,total-height,shadow-angle,no-shadow,canvas,reflection-intensity,preset\n";
// Row b shows a no-shadow cell of yes becoming --no-shadow, while row d's no adds no flag. The
// four g rows are alike except for their outputs, so under --jobs 4 equal work can run at the same
// time, and each must still match its own single run.
const IdentityRow kIdentityRows[] = {
    {"spine.png,front.jpg,out/a.png,,,,,,", "--left spine.png --right front.jpg -o out/a.png"},
    {"spine.png,front.jpg,out/b.jpg,300,,yes,,,", "--left spine.png --right front.jpg -o out/b.jpg --total-height 300 --no-shadow"},
    {"spine.png,back.jpg,out/c.gif,,40,,,,", "--left spine.png --right back.jpg -o out/c.gif --shadow-angle 40"},
    {"spine.png,front.jpg,out/d.bmp,,,no,100x100,,", "--left spine.png --right front.jpg -o out/d.bmp --canvas 100x100"},
    {"spine.png,back.jpg,out/e.png,,,,,10,", "--left spine.png --right back.jpg -o out/e.png --reflection-intensity 10"},
    {"spine.png,front.jpg,out/f.png,,,,,,Tall box", "--left spine.png --right front.jpg -o out/f.png --preset Tall_box"},
    {"spine.png,front.jpg,out/g1.png,,,,,,", "--left spine.png --right front.jpg -o out/g1.png"},
    {"spine.png,front.jpg,out/g2.png,,,,,,", "--left spine.png --right front.jpg -o out/g2.png"},
    {"spine.png,front.jpg,out/g3.png,,,,,,", "--left spine.png --right front.jpg -o out/g3.png"},
    {"spine.png,front.jpg,out/g4.png,,,,,,", "--left spine.png --right front.jpg -o out/g4.png"},
};

// For each row it renders the batch, then reruns the row alone with the same shared options, and
// compares the two files byte for byte.
TEST(Batch, EveryRowIsByteIdenticalToItsSingleRun)
{
    BatchRun run;
    // A presets file with CRLF line ends holding one section, Tall box, whose name contains a
    // space; row f selects it through the preset column.
    test::WriteBytes(run.Path(QStringLiteral("p.ini")), "[Tall box]\r\ndata=320,95,80,30,200,40,30,120,100,60,1,1\r\n");
    // The manifest has ten rows under the nine-column header, so the data lines are 2 to 11.
    run.Manifest(ManifestOf(kIdentityHeader, kIdentityRows));
    // Rows on several threads at once, each with its own shadow noise.
    const Result batch = run.Batch(Words("--jobs 4 --presets p.ini --reflection-intensity 200 --shadow-length 40"));
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    for (const IdentityRow& row : kIdentityRows) {
        // The single run's words come from the row's own table entry, so they hold only what that
        // row sets.
        QStringList single = Words(row.single);
        // Restores the space in the preset name that Words could not carry, turning Tall_box back
        // into Tall box.
        single.replaceInStrings(QStringLiteral("Tall_box"), QStringLiteral("Tall box"));
        // The argument after -o is the batch's output, for example out/f.png.
        const QString batchOutput = single.at(single.indexOf(QStringLiteral("-o")) + 1);
        // The single run writes to the folder root with a prefix, e.g. out/f.png becomes
        // single-f.png, so it never overwrites the batch file it is compared with.
        const QString singleOutput = QStringLiteral("single-") + QFileInfo(batchOutput).fileName();
        single[single.indexOf(QStringLiteral("-o")) + 1] = singleOutput;
        // Gives the single run the same shared options the batch received, except reflection
        // intensity, which is handled next.
        single << Words("--presets p.ini --shadow-length 40");
        // Adds the shared reflection intensity only where the row set none. Row e therefore runs
        // alone with 10, matching a batch in which its cell overrode the shared 200.
        if (!single.contains(QStringLiteral("--reflection-intensity")))
            single << Words("--reflection-intensity 200");
        const Result one = run.Run(single);
        ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
        // The size floor keeps two empty or missing files from comparing equal and passing.
        const std::string bytes = test::ReadBytes(run.Path(batchOutput));
        EXPECT_GT(bytes.size(), 100u) << row.cells;
        EXPECT_TRUE(bytes == test::ReadBytes(run.Path(singleOutput))) << row.cells;
    }
}

// The output options as columns, and as options for every row.
const IdentityRow kOutputOptionRows[] = {
    {"spine.png,front.jpg,out/a.png,300x300,,,,", "--left spine.png --right front.jpg -o out/a.png --fit 300x300"},
    {"spine.png,front.jpg,out/b.png,,1.5,,,yes", "--left spine.png --right front.jpg -o out/b.png --scale 1.5 --transparent"},
    {"spine.png,back.jpg,out/c.jpg,,,40,yes,", "--left spine.png --right back.jpg -o out/c.jpg --quality 40 --auto-orient"},
    {"spine.png,front.jpg,out/d.png,200x500,,,,true", "--left spine.png --right front.jpg -o out/d.png --fit 200x500 --transparent"},
    {"spine.png,front.jpg,out/e.jpg,,,,,", "--left spine.png --right front.jpg -o out/e.jpg"},
};

// Runs each row's single command, writing beside the batch's output, and
// expects the same bytes.
void ExpectRowsAsSingleRuns(const BatchRun& run, std::span<const IdentityRow> rows)
{
    // Unlike the loop above, no shared options are added, so this fits batches whose shared
    // options do not change pixels or whose rows carry them in their single strings.
    for (const IdentityRow& row : rows) {
        QStringList single = Words(row.single);
        // Index of the output path, the word after -o.
        const qsizetype out = single.indexOf(QStringLiteral("-o")) + 1;
        const QString batchOutput = single.at(out);
        // Same prefix scheme as above: out/c.jpg is compared with single-c.jpg in the folder root.
        single[out] = QStringLiteral("single-") + QFileInfo(batchOutput).fileName();
        // ASSERT is allowed here because this function returns void; a failing single run stops
        // the remaining rows.
        ASSERT_EQ(run.Run(single).exitCode, 0) << row.single;
        EXPECT_TRUE(test::ReadBytes(run.Path(batchOutput)) == test::ReadBytes(run.Path(single[out]))) << row.cells;
    }
}

TEST(Batch, OutputOptionsAsColumnsMatchSingleRuns)
{
    BatchRun run;
    run.Manifest(ManifestOf("left,right,output,fit,scale,quality,auto-orient,transparent\n", kOutputOptionRows));
    // The report goes to an absolute path in the folder through the {dir} placeholder.
    const Result batch = run.Batch(Words("--jobs 2 --report {dir}/report.json"));
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    ExpectRowsAsSingleRuns(run, kOutputOptionRows);
    // The report gives the size of the file written, the margin included.
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(test::ReadBytes(run.Path(QStringLiteral("report.json"))))).array();
    ASSERT_EQ(rows.size(), 5);
    // Row d's fit cell of 200x500 must give a written file of exactly 200 by 500, as the report
    // states it.
    EXPECT_EQ(rows[3].toObject()[QStringLiteral("width")].toInt(), 200);
    EXPECT_EQ(rows[3].toObject()[QStringLiteral("height")].toInt(), 500);
}

// Smooth rows read a JPEG face reduced as far as their own faces allow, as
// single runs do, though rows share the file: by half, by a quarter, and
// whole for the stair-step row.
TEST(Batch, SmoothRowsReadJpegFacesAsSingleRunsDo)
{
    BatchRun run;
    // A face far larger than the rows' outputs, 1000x1700, so a reduced decode is possible.
    test::WriteImage(run.dir, QStringLiteral("big.jpg"), test::PhotoLikeImage(1000, 1700));
    // The second row also caps the total height at 100 and the right face's width at 60, so it can
    // read the face further reduced than the first. The third row has no smooth cell.
    const IdentityRow rows[] = {
        {"spine.png,big.jpg,out/half.png,yes,,", "--left spine.png --right big.jpg -o out/half.png --smooth"},
        {"spine.png,big.jpg,out/quarter.png,yes,100,60",
         "--left spine.png --right big.jpg -o out/quarter.png --smooth --total-height 100 --right-width 60"},
        {"spine.png,big.jpg,out/exact.png,,,", "--left spine.png --right big.jpg -o out/exact.png"},
    };
    run.Manifest(ManifestOf("left,right,output,smooth,total-height,right-width\n", rows));
    // Two jobs let rows that read big.jpg at different reductions run together.
    const Result batch = run.Batch(Words("--jobs 2"));
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    ExpectRowsAsSingleRuns(run, rows);
}

// The view's columns: classic, perspective and 3D rows side by side.
const IdentityRow kViewRows[] = {
    {"spine.png,front.jpg,out/a.png,,,,,,,", "--left spine.png --right front.jpg -o out/a.png"},
    {"spine.png,front.jpg,out/b.png,,,,,,,yes", "--left spine.png --right front.jpg -o out/b.png --perspective"},
    {"spine.png,front.jpg,out/c.png,30,,,,,,", "--left spine.png --right front.jpg -o out/c.png --turn 30"},
    {"spine.png,back.jpg,out/d.png,60,40,2.5,3:4:1,top.png,80,",
     "--left spine.png --right back.jpg -o out/d.png --turn 60 --tilt 40 --distance 2.5 --box 3:4:1 --top top.png "
     "--shading 80"},
    {"spine.png,front.jpg,out/e.jpg,0,-30,1.5,,top.png,,yes",
     "--left spine.png --right front.jpg -o out/e.jpg --turn 0 --tilt -30 --distance 1.5 --top top.png --perspective"},
    {"spine.png,front.jpg,out/f.png,90,60,,,,100,", "--left spine.png --right front.jpg -o out/f.png --turn 90 --tilt 60 --shading 100"},
};

// Rows that all turn, with a camera option of the command line for each.
const IdentityRow kTurnedRows[] = {
    {"spine.png,front.jpg,out/g.png,20", "--left spine.png --right front.jpg -o out/g.png --turn 20 --shading 50"},
    {"spine.png,back.jpg,out/h.png,70", "--left spine.png --right back.jpg -o out/h.png --turn 70 --shading 50"},
};

TEST(Batch, ViewColumnsMatchSingleRuns)
{
    BatchRun run;
    // The top face, 120x40, used only by rows d and e.
    test::WriteImage(run.dir, QStringLiteral("top.png"), test::PatternImage(120, 40));
    // Ten columns, with the perspective column last; only rows b and e set it.
    run.Manifest(ManifestOf("left,right,output,turn,tilt,distance,box,top,shading,perspective\n", kViewRows));
    Result batch = run.Batch(Words("--jobs 2"));
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    ExpectRowsAsSingleRuns(run, kViewRows);
    // The classic and perspective rows share every other setting, so differing bytes show the
    // perspective column has an effect.
    EXPECT_NE(test::ReadBytes(run.Path(QStringLiteral("out/a.png"))), test::ReadBytes(run.Path(QStringLiteral("out/b.png"))));

    // Replaces cat.csv; outputs from the first batch stay in out, and the new rows write g.png and
    // h.png.
    run.Manifest(ManifestOf("left,right,output,turn\n", kTurnedRows));
    // The shared --shading 50 reaches every turned row; their single strings carry --shading 50
    // themselves because ExpectRowsAsSingleRuns adds nothing.
    batch = run.Batch(Words("--shading 50"));
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    ExpectRowsAsSingleRuns(run, kTurnedRows);
}

// One bad third row for the view columns, with the message the renderer must give for it.
struct BadViewRow {
    const char* name;
    // Cells in the order left,right,output,turn,tilt,top, matching the header built below.
    std::string row; // left,right,output,turn,tilt,top
    const char* reason;
};

// Parameterised fixture; each BadViewRow case runs the test below once.
class BatchBadViewRow : public testing::TestWithParam<BadViewRow> {};

// The bad row always sits between a good first row and a good last row, so the test checks that
// one failure neither stops nor spoils the others.
TEST_P(BatchBadViewRow, FailsNamingTheColumnAndTheOthersGoOn)
{
    BatchRun run;
    // An existing file with a .png name but text content, for the top_not_an_image case.
    test::WriteBytes(run.Path(QStringLiteral("text.png")), "not an image");
    ::mkfifo(QFile::encodeName(run.Path(QStringLiteral("pipe.png"))).constData(), 0644);
    run.Manifest("left,right,output,turn,tilt,top\nspine.png,front.jpg,out/first.png,30,,\n" + GetParam().row
                 + "\nspine.png,back.jpg,out/last.png,,,\n");
    const Result r = run.Batch(Words("--jobs 2"));
    // Exit code 1 means the manifest was read but some rows failed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cat.csv:3: ") + QString::fromUtf8(GetParam().reason))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("2 of 3 rows written, 1 failed"))) << r.err.toStdString();
    // Only first.png and last.png may exist; a failed row leaves nothing behind in out.
    EXPECT_EQ(QDir(run.Path(QStringLiteral("out"))).entryList(QDir::Files).size(), 2);
}

// Row f of kViewRows turns by 90 and succeeds, so 91 is just past the accepted range. The fifo
// case uses a named pipe under a .png name, and the row must fail with the same message as a text
// file. Each case's name field becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchBadViewRow,
    testing::Values(BadViewRow{"turn_beyond", "spine.png,front.jpg,out/x.png,91,,", "bad value for --turn"},
                    BadViewRow{"tilt_word", "spine.png,front.jpg,out/x.png,30,high,", "bad value for --tilt"},
                    BadViewRow{"tilt_without_turn", "spine.png,front.jpg,out/x.png,,20,",
                               "--tilt is for the 3D view: give --turn as well"},
                    BadViewRow{"top_missing", "spine.png,front.jpg,out/x.png,30,,gone.png", "no such image file"},
                    BadViewRow{"top_not_an_image", "spine.png,front.jpg,out/x.png,30,,text.png",
                               "Can't load the top image!"},
                    BadViewRow{"top_fifo", "spine.png,front.jpg,out/x.png,30,,pipe.png", "Can't load the top image!"}),
    [](const testing::TestParamInfo<BadViewRow>& param) { return std::string(param.param.name); });

// A single batch mixes good rows, a missing face, quoted cells, a blank line and a bad value, to
// check line numbers and report fields.
TEST(Batch, ReportListsEveryRowInManifestOrder)
{
    BatchRun run;
    run.Manifest("left,right,output,total-height\n"
                 "spine.png,front.jpg,out/a.png,\n"
                 "\n"
                 "spine.png,none.jpg,out/b.png,\n"
                 "\"spine.png\",\"front.jpg\",\"out/c.png\",\"300\"\n"
                 "spine.png,front.jpg,out/d.png,tall\n");
    // One failing row is enough for exit code 1; the report is still expected.
    const Result r = run.Batch(Words("--jobs 2 --report {dir}/report.json"));
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(test::ReadBytes(run.Path(QStringLiteral("report.json"))))).array();
    ASSERT_EQ(rows.size(), 4);
    const int lines[] = {2, 4, 5, 6};
    const char* outputs[] = {"out/a.png", "out/b.png", "out/c.png", "out/d.png"};
    for (int i = 0; i < 4; ++i) {
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row[QStringLiteral("line")].toInt(), lines[i]);
        // The report gives outputs as absolute paths, the manifest's relative names resolved
        // against its folder.
        EXPECT_EQ(row[QStringLiteral("output")].toString(), run.Path(QString::fromLatin1(outputs[i])));
        // Every row, failed or not, carries a non-negative elapsed time as a JSON number.
        EXPECT_TRUE(row[QStringLiteral("milliseconds")].isDouble());
        EXPECT_GE(row[QStringLiteral("milliseconds")].toDouble(), 0.0);
    }
    // Entries 0 and 2 are the rows that succeed: out/a.png, and out/c.png from the quoted row.
    for (int i : {0, 2}) {
        const QJsonObject row = rows[i].toObject();
        EXPECT_TRUE(row[QStringLiteral("error")].isNull());
        // The reported size must equal the size of the file actually written.
        const Image saved = LoadImage(row[QStringLiteral("output")].toString());
        EXPECT_EQ(row[QStringLiteral("width")].toInt(), saved.Width());
        EXPECT_EQ(row[QStringLiteral("height")].toInt(), saved.Height());
    }
    // Row c asked for a total height of 300, yet the written file is 390 high, so the report gives
    // the file's size rather than the requested height.
    EXPECT_EQ(rows[2].toObject()[QStringLiteral("height")].toInt(), 390);
    EXPECT_TRUE(rows[1].toObject()[QStringLiteral("error")].toString().contains(QStringLiteral("no such image file")));
    // A failed row has a null width, since no file was written.
    EXPECT_TRUE(rows[1].toObject()[QStringLiteral("width")].isNull());
    EXPECT_TRUE(rows[3].toObject()[QStringLiteral("error")].toString().contains(QStringLiteral("bad value for --total-height")));
}

// A face whose name says nothing of its content, and the reason a load of
// it gives when the content is no face pictures are made from.
struct NamedFace {
    // File name as written in the folder and in the manifest.
    const char* name;
    const char* format;  // the writer's; none writes text
    const char* refusal; // none when it renders
};
// Extensions that differ from or lie about the content: jpeg-inside.png holds JPEG data, front has
// no extension, notes.png holds text and icon.png holds an ICO image, which must be refused as
// unsupported.
const NamedFace kNamedFaces[] = {
    {"photo.jpeg", "jpeg", nullptr},
    {"photo.jpe", "jpeg", nullptr},
    {"photo.jfif", "jpeg", nullptr},
    {"FRONT.PNG", "png", nullptr},
    {"front", "png", nullptr},
    {"jpeg-inside.png", "jpeg", nullptr},
    {"photo.dib", "bmp", nullptr},
    {"notes.png", nullptr, "not an image"},
    {"icon.png", "ico", "unsupported format"},
};

// The content decides a face's format, in a single run and in a
// manifest's row alike.
TEST(Batch, FacesAreKnownByTheirContent)
{
    // Each face is written once, then used both as a manifest row and in a single run.
    BatchRun run;
    std::string manifest = "left,right,output\n";
    // Builds one row per face, so the face in table position i sits on manifest line i + 2.
    for (const NamedFace& face : kNamedFaces) {
        // A face without a writer format keeps this text as its content.
        QByteArray bytes = "not an image\n";
        if (face.format) {
            bytes.clear();
            // QBuffer writes the encoded picture straight into bytes.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // The format string picks the encoder, so the content's format is independent of the
            // file's name.
            ASSERT_TRUE(QImageWriter(&buffer, face.format).write(test::PhotoLikeImage(60, 90)));
        }
        test::WriteBytes(run.Path(QString::fromLatin1(face.name)), bytes.toStdString());
        // Batch outputs are named after the face, e.g. out/batch-front.png.png.
        manifest += std::string("spine.png,") + face.name + ",out/batch-" + face.name + ".png\n";
    }
    run.Manifest(manifest);
    // No extra options: one job and no report.
    const Result batch = run.Batch();
    // Two faces are refused, so the batch as a whole must end with 1.
    EXPECT_EQ(batch.exitCode, 1);
    int line = 1;
    for (const NamedFace& face : kNamedFaces) {
        SCOPED_TRACE(face.name);
        ++line;
        const QString name = QString::fromLatin1(face.name);
        // A single run that writes to out/single-<name>.png, beside the batch outputs.
        const Result single = run.Run({QStringLiteral("--left"), QStringLiteral("spine.png"), QStringLiteral("--right"),
                                       name, QStringLiteral("-o"), QStringLiteral("out/single-") + name + ".png"});
        // Reason is empty for faces that render; for them the messages below must not appear at
        // all.
        const QString reason = QString::fromLatin1(face.refusal ? face.refusal : "");
        const QString refusal = QStringLiteral("Can't load the right image! (%1: %2)").arg(name, reason);
        // A row names its file as the manifest's folder makes it.
        const QString rowRefusal = QStringLiteral("cat.csv:%1: Can't load the right image! (%2: %3)")
                                       .arg(QString::number(line), run.Path(name), reason);
        // A single run exits 1 on a refused face and 0 otherwise.
        EXPECT_EQ(single.exitCode, face.refusal ? 1 : 0) << single.err.toStdString();
        EXPECT_EQ(single.err.contains(refusal), face.refusal != nullptr) << single.err.toStdString();
        EXPECT_EQ(batch.err.contains(rowRefusal), face.refusal != nullptr) << batch.err.toStdString();
        // An output must load as empty exactly when the face was refused; a refused row writes no
        // file in either mode.
        for (const char* kind : {"single-", "batch-"})
            EXPECT_EQ(LoadImage(run.Path(QStringLiteral("out/") + kind + name + ".png")).IsEmpty(),
                      face.refusal != nullptr);
    }
}

// One bad third row for the plain columns, with the expected message.
struct BadRow {
    const char* name;
    // Cells in the order left,right,output,total-height; the cell_missing case leaves one off.
    std::string row; // left,right,output,total-height
    const char* reason;
};

// Parameterised fixture; each BadRow case runs the test below once.
class BatchBadRow : public testing::TestWithParam<BadRow> {};

TEST_P(BatchBadRow, IsReportedWithItsLineAndTheOthersGoOn)
{
    BatchRun run;
    // A text file named as a PNG, for the unreadable_image case.
    test::WriteBytes(run.Path(QStringLiteral("text.png")), "not an image");
    run.Manifest("left,right,output,total-height\nspine.png,front.jpg,out/first.png,\n" + GetParam().row
                 + "\nspine.png,back.jpg,out/last.png,250\n");
    const Result r = run.Batch();
    EXPECT_EQ(r.exitCode, 1);
    const QString expected = QStringLiteral("cat.csv:3: ") + QString::fromLatin1(GetParam().reason);
    EXPECT_TRUE(r.err.contains(expected)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("2 of 3 rows written, 1 failed"))) << r.err.toStdString();
    // Both neighbours must load as real pictures, not merely exist.
    EXPECT_FALSE(LoadImage(run.Path(QStringLiteral("out/first.png"))).IsEmpty());
    EXPECT_FALSE(LoadImage(run.Path(QStringLiteral("out/last.png"))).IsEmpty());
    // Exactly two files in out: the bad row left no partial or stray file.
    EXPECT_EQ(QDir(run.Path(QStringLiteral("out"))).entryList(QDir::Files).size(), 2);
}

// 1e3 is refused as a total height; a missing-folder output fails because only out exists; .tif is
// refused by extension. For the output_is_its_front case, which writes onto its own right face,
// only the message's opening words are checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchBadRow,
    testing::Values(BadRow{"missing_file", "spine.png,gone.jpg,out/x.png,", "no such image file"},
                    BadRow{"unreadable_image", "text.png,front.jpg,out/x.png,", "Can't load the left image!"},
                    BadRow{"bad_value", "spine.png,front.jpg,out/x.png,1e3", "bad value for --total-height"},
                    BadRow{"cell_missing", "spine.png,front.jpg,out/x.png", "3 cells where the header has 4"},
                    BadRow{"unwritable_output", "spine.png,front.jpg,missing-folder/x.png,", "cannot write"},
                    BadRow{"unknown_extension", "spine.png,front.jpg,out/x.tif,", "unsupported extension"},
                    BadRow{"output_is_its_front", "spine.png,front.jpg,front.jpg,",
                           "the output "}),
    [](const testing::TestParamInfo<BadRow>& param) { return std::string(param.param.name); });

// One command line and the exit code and message it must give.
struct ExitCase {
    const char* name;
    // The empty string means no manifest file is written at all.
    std::string manifest; // "" writes none
    // The whole command line, split by Words; it carries --batch itself when the case needs it.
    const char* args;
    int exitCode;
    const char* message;
};

class BatchExit : public testing::TestWithParam<ExitCase> {};

// Uses Run rather than Batch, so the jobs_without_batch case can omit --batch.
TEST_P(BatchExit, Codes)
{
    BatchRun run;
    // Only a non-empty manifest is written; no_manifest then names a file that does not exist.
    if (!GetParam().manifest.empty())
        run.Manifest(GetParam().manifest);
    const Result r = run.Run(Words(GetParam().args));
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(GetParam().message))) << r.err.toStdString();
}

// The smallest good manifest: one row that renders.
const std::string kGood = "left,right,output\nspine.png,front.jpg,out/a.png\n";

// Code 0 when every row was written, even with zero rows; 1 when some rows failed; 2 when the
// manifest or the options are rejected. The unknown_shared_preset case gives the manifest itself
// as the presets file.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchExit,
    testing::Values(
        ExitCase{"all_written", kGood, "--batch cat.csv", 0, "1 of 1 rows written"},
        ExitCase{"header_only", "left,right,output\n", "--batch cat.csv", 0, "0 of 0 rows written"},
        ExitCase{"some_failed", kGood + "spine.png,none.jpg,out/b.png\n", "--batch cat.csv", 1, "1 failed"},
        ExitCase{"no_manifest", "", "--batch none.csv", 2, "cannot read the manifest none.csv"},
        ExitCase{"bad_header", "left,right,outptu\n", "--batch cat.csv", 2, "cat.csv:1: column \"outptu\""},
        ExitCase{"bad_jobs", kGood, "--batch cat.csv --jobs 0", 2, "bad value for --jobs"},
        ExitCase{"output_beside_batch", kGood, "--batch cat.csv -o x.png", 2, "--output is given per row"},
        ExitCase{"stray_argument", kGood, "--batch cat.csv extra", 2, "unexpected argument extra"},
        ExitCase{"list_presets_beside_batch", kGood, "--batch cat.csv --list-presets", 2,
                 "--list-presets cannot be combined with --batch"},
        ExitCase{"save_preset_beside_batch", kGood, "--batch cat.csv --save-preset A", 2,
                 "--save-preset cannot be combined with --batch"},
        ExitCase{"delete_preset_beside_batch", kGood, "--batch cat.csv --delete-preset A", 2,
                 "--delete-preset cannot be combined with --batch"},
        ExitCase{"bad_shared_value", kGood, "--batch cat.csv --total-height tall", 2, "bad value for --total-height"},
        ExitCase{"unknown_shared_preset", kGood, "--batch cat.csv --preset nope --presets cat.csv", 2, "no preset named"},
        ExitCase{"unwritable_report", kGood, "--batch cat.csv --report none/r.json", 2, "cannot write the report"},
        ExitCase{"jobs_without_batch", kGood, "--left spine.png --right front.jpg -o out/a.png --jobs 2", 2,
                 "--jobs is only for --batch"}),
    [](const testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

// Checks the help text names the batch options and explains the three exit codes.
TEST(Batch, HelpGivesTheExitStatus)
{
    BatchRun run;
    QProcess process;
    process.start(QStringLiteral(PAKUMA_RENDER_EXE), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // simplified collapses line breaks and runs of spaces, so phrases still match when the help
    // text wraps them across lines.
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput()).simplified();
    for (const char* text : {"--batch <MANIFEST>", "--jobs <N>", "--report <FILE>", "0 when every row was written",
                             "1 when some failed", "2 when the manifest cannot be read"})
        EXPECT_TRUE(out.contains(QString::fromLatin1(text))) << text;
}

// Starts the renderer with standard error in a file, so the test can send
// it a signal and read how it ended.
pid_t Spawn(const QStringList& args, const QString& errFile, const QString& folder)
{
    // argv[0] is the executable path; posix_spawn also uses it as the file to run.
    std::vector<QByteArray> words{QByteArray(PAKUMA_RENDER_EXE)};
    for (const QString& a : args)
        words.push_back(a.toLocal8Bit());
    // The pointers point into words, which must outlive the posix_spawn call; both vectors live
    // until this function returns.
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    // posix_spawn requires argv to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2, standard error, is opened on the file and truncated, so the test can read the
    // child's messages after killing it.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Changes directory in the child before exec, so relative names in the arguments and the
    // manifest resolve in the test folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.toLocal8Bit().constData());
    pid_t pid = -1;
    // posix_spawn returns zero on success and an error number otherwise.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // -1 marks a failed start; the caller asserts on a positive pid.
    return failed ? -1 : pid;
}

// Parameterised by the signal number sent to the renderer.
class BatchInterrupt : public testing::TestWithParam<int> {};

// The batch is signalled mid-run; the test checks the child dies by that signal, that the report
// lists exactly the finished rows, and that no other file is left in out.
TEST_P(BatchInterrupt, KeepsFinishedRowsAndReportsThem)
{
    BatchRun run;
    // Large fronts, alternating, so that every row decodes and the batch
    // runs for many seconds.
    test::WriteImage(run.dir, QStringLiteral("big1.jpg"), test::PhotoLikeImage(1200, 1800));
    // The second big face has its width and height swapped relative to big1.jpg.
    test::WriteImage(run.dir, QStringLiteral("big2.jpg"), test::PhotoLikeImage(1800, 1200));
    // Enough rows that the batch is still running when the signal arrives.
    constexpr int kRows = 400;
    std::string manifest = "left,right,output\n";
    // Rows alternate faces by i % 2 + 1: row 0 reads big1.jpg, row 1 reads big2.jpg.
    for (int i = 0; i < kRows; ++i)
        manifest += "spine.png,big" + std::to_string(i % 2 + 1) + ".jpg,out/" + std::to_string(i) + ".png\n";
    run.Manifest(manifest);
    // The report path is relative and resolves in the folder through the child's changed
    // directory.
    const pid_t pid = Spawn(Words("--batch cat.csv --jobs 2 --report report.json"), run.Path(QStringLiteral("err.txt")),
                            run.dir.path());
    ASSERT_GT(pid, 0);
    QDir out(run.Path(QStringLiteral("out")));
    QElapsedTimer clock;
    clock.start();
    // Waits for at least three finished files, giving up after 60 seconds, so the report below can
    // be held to three rows.
    while (out.entryList(QDir::Files).size() < 3 && clock.elapsed() < 60000)
        QThread::msleep(10);
    // Sends the parameter's signal; the assert also fails if the child has already gone.
    ASSERT_EQ(kill(pid, GetParam()), 0);
    clock.restart();
    int status = 0;
    // Blocks until the child ends and reaps it, filling status.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The renderer must stop within 10 seconds of the signal, not finish the remaining rows.
    EXPECT_LT(clock.elapsed(), 10000);
    // The child must end by the signal itself rather than by exiting with a code.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam());

    // The report must still be written when the run is interrupted.
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(test::ReadBytes(run.Path(QStringLiteral("report.json"))))).array();
    // At least the three files seen before the signal, and fewer than every row.
    EXPECT_GE(rows.size(), 3);
    EXPECT_LT(rows.size(), kRows);
    QStringList reported;
    // Every reported row must be a success whose file loads at the reported width.
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        EXPECT_TRUE(row[QStringLiteral("error")].isNull()) << row[QStringLiteral("error")].toString().toStdString();
        const QString output = row[QStringLiteral("output")].toString();
        reported << QFileInfo(output).fileName();
        EXPECT_EQ(LoadImage(output).Width(), row[QStringLiteral("width")].toInt()) << output.toStdString();
    }
    // Only finished pictures are left: no partial file, no temporary file.
    QStringList left = out.entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.sort();
    reported.sort();
    // Sorted on both sides, so the names must match as sets, whatever order the jobs finished in.
    EXPECT_EQ(left, reported);
    // The renderer's standard error, captured through Spawn, must say it was interrupted.
    EXPECT_TRUE(QString::fromStdString(test::ReadBytes(run.Path(QStringLiteral("err.txt")))).contains(QStringLiteral("interrupted")));
}

// Runs the interrupt test once for SIGINT and once for SIGTERM, named after each signal.
INSTANTIATE_TEST_SUITE_P(Signals, BatchInterrupt, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& param) { return param.param == SIGINT ? "SIGINT" : "SIGTERM"; });

} // namespace
} // namespace pakuma
