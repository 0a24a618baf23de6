// pakuma-render --batch-glob and --skip-existing as a user runs them: real
// processes over a folder of covers.
#include "tests/file_fixtures.h"
#include "tests/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pakuma {
namespace {

// The run's exit code, -1 if the process did not exit normally, and its standard error, where the
// summary and the messages are read.
struct Result {
    int exitCode = -1;
    QString err;
};

// A spine, covers/a.jpg, covers/b.jpg and covers/c.jpg (written out of
// order), a PNG, a text file and a folder whose name ends in .jpg, and an
// empty out/.
class CoverFolder {
public:
    CoverFolder()
    {
        // mkpath makes covers/ and, inside it, a folder named folder.jpg, so patterns ending in
        // .jpg or folder* also meet a directory.
        QDir(dir.path()).mkpath(QStringLiteral("covers/folder.jpg"));
        QDir(dir.path()).mkdir(QStringLiteral("out"));
        test::WriteImage(dir, QStringLiteral("spine.png"), test::PatternImage(30, 90));
        test::WriteImage(dir, QStringLiteral("covers/c.jpg"), test::PhotoLikeImage(100, 150));
        test::WriteImage(dir, QStringLiteral("covers/a.jpg"), test::PhotoLikeImage(120, 180));
        test::WriteImage(dir, QStringLiteral("covers/b.jpg"), test::PhotoLikeImage(90, 120).mirrored(true, false));
        test::WriteImage(dir, QStringLiteral("covers/d.png"), test::PatternImage(40, 60));
        test::WriteBytes(dir.filePath(QStringLiteral("covers/notes.txt")), "not an image");
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    std::string Bytes(const QString& name) const { return test::ReadBytes(Path(name)); }

    Result Run(const QStringList& args) const
    {
        QProcess process;
        // Relative paths in the arguments and in report.json resolve inside the temporary folder.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(PAKUMA_RENDER_EXE), args);
        // A non-fatal check, so a timeout is recorded and the result is still read.
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    QJsonArray Report() const
    {
        // A report that does not parse as a JSON array gives an empty array, which then fails the
        // size checks.
        return QJsonDocument::fromJson(QByteArray::fromStdString(Bytes(QStringLiteral("report.json")))).array();
    }

    QTemporaryDir dir;
};

// Splits on single spaces and drops empty pieces, so no argument given this way may hold a space.
QStringList Words(const char* text) { return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts); }

TEST(BatchGlob, RendersEveryMatchingFrontInSortedOrderAsSingleRunsDo)
{
    const CoverFolder folder;
    // --jobs 2 renders rows in parallel, yet the checks below still expect the report in sorted
    // order and bytes equal to one-at-a-time runs.
    const Result r = folder.Run(Words("--batch-glob covers/*.jpg --left spine.png -o out/{name}.png --shadow-angle 30 "
                                      "--jobs 2 --report report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("3 of 3 rows written"))) << r.err.toStdString();
    // Only the three .jpg files are rendered: d.png, notes.txt and the directory named folder.jpg
    // are not.
    EXPECT_EQ(QDir(folder.Path(QStringLiteral("out"))).entryList(QDir::Files),
              (QStringList{"a.png", "b.png", "c.png"}));
    const QJsonArray rows = folder.Report();
    ASSERT_EQ(rows.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString name = QString(QChar(u'a' + i));
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row[QStringLiteral("line")].toInt(), i + 1);
        EXPECT_EQ(row[QStringLiteral("output")].toString(), QStringLiteral("out/%1.png").arg(name));
        EXPECT_EQ(row[QStringLiteral("status")].toString(), QStringLiteral("written"));
        const QString single = QStringLiteral("single-%1.png").arg(name);
        // The same front, spine and shadow angle as one row, run alone and written to single-a.png
        // and so on in the folder's root.
        ASSERT_EQ(folder.Run({QStringLiteral("--left"), QStringLiteral("spine.png"), QStringLiteral("--right"),
                              QStringLiteral("covers/%1.jpg").arg(name), QStringLiteral("-o"), single,
                              QStringLiteral("--shadow-angle"), QStringLiteral("30")})
                      .exitCode,
                  0);
        // Compared byte for byte, so any difference in how the batch applies the shared options to
        // a row fails here.
        EXPECT_TRUE(folder.Bytes(QStringLiteral("out/%1.png").arg(name)) == folder.Bytes(single)) << name.toStdString();
    }
}

TEST(BatchGlob, DirStandsForTheFrontsFolder)
{
    const CoverFolder folder;
    // {dir} becomes covers, the front's folder, so outputs land beside the fronts. The ? matches
    // only the one-letter names, not folder.jpg.
    const Result r = folder.Run(Words("--batch-glob covers/?.jpg --left spine.png -o {dir}/{name}-box.gif"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char* name : {"covers/a-box.gif", "covers/b-box.gif", "covers/c-box.gif"})
        EXPECT_TRUE(QFileInfo(folder.Path(QString::fromLatin1(name))).size() > 0) << name;
}

// One refused run: the test's name, its space-separated arguments, the expected exit code and a
// piece of the expected standard error.
struct GlobExit {
    const char* name;
    const char* args;
    int exitCode;
    const char* message;
};

class BatchGlobExit : public testing::TestWithParam<GlobExit> {};

TEST_P(BatchGlobExit, Codes)
{
    const CoverFolder folder;
    const Result r = folder.Run(Words(GetParam().args));
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(GetParam().message))) << r.err.toStdString();
    // For exit code 2 nothing may be written to out/.
    if (GetParam().exitCode == 2) {
        EXPECT_TRUE(QDir(folder.Path(QStringLiteral("out"))).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchGlobExit,
    testing::Values(
        GlobExit{"nothing_matches", "--batch-glob covers/*.tif --left spine.png -o out/{name}.png", 2,
                 "no file matches covers/*.tif"},
        GlobExit{"only_a_folder_matches", "--batch-glob covers/folder* --left spine.png -o out/{name}.png", 2,
                 "no file matches"},
        GlobExit{"no_spine", "--batch-glob covers/*.jpg -o out/{name}.png", 2, "--batch-glob needs --left"},
        GlobExit{"front_given", "--batch-glob covers/*.jpg --left spine.png --right covers/a.jpg -o out/{name}.png",
                 2, "--right cannot be combined with --batch-glob"},
        GlobExit{"one_name_for_all", "--batch-glob covers/*.jpg --left spine.png -o out/box.png", 2,
                 "needs --output with {name} or {dir}"},
        GlobExit{"beside_a_manifest", "--batch-glob covers/*.jpg --batch m.csv --left spine.png -o out/{name}.png", 2,
                 "--batch and --batch-glob cannot be combined"},
        GlobExit{"bad_shared_value", "--batch-glob covers/*.jpg --left spine.png -o out/{name}.png --scale x", 2,
                 "bad value for --scale"},
        GlobExit{"skip_existing_alone", "--left spine.png --right covers/a.jpg -o out/a.png --skip-existing", 2,
                 "--skip-existing is only for --batch or --batch-glob"},
        // Two fronts of one folder under one name: the same check as rows of a manifest.
        GlobExit{"outputs_clash", "--batch-glob covers/[ab].jpg --left spine.png -o out/{dir}.png", 1,
                 "covers/b.jpg: writes the same file as line 1"},
        GlobExit{"bad_front", "--batch-glob covers/* --left spine.png -o out/{name}.bmp", 1,
                 "4 of 5 rows written, 1 failed"}),
    [](const testing::TestParamInfo<GlobExit>& param) { return std::string(param.param.name); });

// An interrupted batch run again: finished outputs stay as they are, a
// missing or empty one is rendered, for a pattern and for a manifest alike.
class SkipExisting : public testing::TestWithParam<const char*> {};

TEST_P(SkipExisting, LeavesFinishedOutputsAloneAndSaysHowMany)
{
    const CoverFolder folder;
    // A manifest with the same three rows as the glob, header first, so both parameters render the
    // same outputs.
    test::WriteBytes(folder.Path(QStringLiteral("m.csv")),
                     "left,right,output\nspine.png,covers/a.jpg,out/a.png\nspine.png,covers/b.jpg,out/b.png\n"
                     "spine.png,covers/c.jpg,out/c.png\n");
    const QStringList batch = Words(GetParam());
    // A full first run leaves all three outputs; b's bytes are kept to compare with the rerun.
    ASSERT_EQ(folder.Run(batch).exitCode, 0);
    const std::string b = folder.Bytes(QStringLiteral("out/b.png"));
    // a.png is "finished" with other bytes, b.png was never written, c.png
    // was cut short.
    test::WriteBytes(folder.Path(QStringLiteral("out/a.png")), "kept as it is");
    QFile::remove(folder.Path(QStringLiteral("out/b.png")));
    // An empty file counts as not written, so c is rendered again.
    test::WriteBytes(folder.Path(QStringLiteral("out/c.png")), "");

    const Result r = folder.Run(batch + Words("--skip-existing --report report.json"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("2 of 3 rows written, 1 skipped as already written")))
        << r.err.toStdString();
    EXPECT_EQ(folder.Bytes(QStringLiteral("out/a.png")), "kept as it is");
    // The re-rendered b matches the first run byte for byte.
    EXPECT_TRUE(folder.Bytes(QStringLiteral("out/b.png")) == b);
    EXPECT_GT(QFileInfo(folder.Path(QStringLiteral("out/c.png"))).size(), 0);
    const QJsonArray rows = folder.Report();
    ASSERT_EQ(rows.size(), 3);
    // Rows keep their order: a is skipped, b and c are written, no row has an error, and only the
    // skipped row has no width.
    const char* statuses[] = {"skipped", "written", "written"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row[QStringLiteral("status")].toString(), QString::fromLatin1(statuses[i])) << i;
        EXPECT_TRUE(row[QStringLiteral("error")].isNull()) << i;
        EXPECT_EQ(row[QStringLiteral("width")].isNull(), i == 0) << i;
    }

    // Without the option every output is rendered again.
    const Result again = folder.Run(batch);
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("3 of 3 rows written in"))) << again.err.toStdString();
    // a was rewritten, since without --skip-existing its non-empty file counts for nothing.
    EXPECT_NE(folder.Bytes(QStringLiteral("out/a.png")), "kept as it is");
}

INSTANTIATE_TEST_SUITE_P(Batches, SkipExisting,
                         testing::Values("--batch-glob covers/*.jpg --left spine.png -o out/{name}.png",
                                         "--batch m.csv"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // Names the instances glob and manifest by their index.
                             return std::string(param.index == 0 ? "glob" : "manifest");
                         });

} // namespace
} // namespace pakuma
