// File, Export Full Picture: whatever the window's size, the whole box
// picture, byte for byte what pakuma-render writes from the same faces and
// settings.
#include "app/view3d_panel.h"
#include "tests/gui/app_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QMenuBar>
#include <QProcess>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;

// Fills each channel from x, y and seed modulo 256, so faces made with different seeds differ
// pixel by pixel; at (0, 0), seed 1 gives (1, 3, 1) and seed 2 gives (2, 6, 2).
QImage Gradient(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) % 256, (y * 5 + seed * 3) % 256, (x + y + seed) % 256));
    return image;
}

// Yields an empty array when the file cannot be opened, so a missing export fails the non-empty
// check instead of being compared.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds the action by object name among the frame's children; null when no child carries that
// name.
QAction* MenuAction(AppFixture& f, const char* name) { return f.Frame().findChild<QAction*>(QString::fromLatin1(name)); }

} // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void writesWhatTheCommandLineWrites_data();
    void writesWhatTheCommandLineWrites();
    void needsBothFaces();
};

void ExportTest::writesWhatTheCommandLineWrites_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("compression"); // as the dialog lists them: fast, default, best
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<bool>("view3d");
    QTest::addColumn<QStringList>("options");
    // With the default quality and compression, the command line needs no options.
    QTest::newRow("png") << "box.png" << 75 << 1 << false << false << false << QStringList();
    QTest::newRow("png best") << "box.png" << 75 << 2 << false << false << false
                              << QStringList{"--png-compression", "best"};
    QTest::newRow("jpeg at 40") << "box.jpg" << 40 << 1 << false << false << false
                                << QStringList{"--quality", "40"};
    // Compression 0, the first the dialog lists, is what the command line calls fast.
    QTest::newRow("smooth transparent") << "box.png" << 75 << 0 << true << true << false
                                        << QStringList{"--smooth", "--transparent", "--png-compression", "fast"};
    // The 3D view is only switched on, not moved, so these turn, tilt and distance values are the
    // ones the export is expected to use.
    QTest::newRow("3d view") << "box.png" << 75 << 1 << false << false << true
                             << QStringList{"--turn", "30", "--tilt", "15", "--distance", "4"};
}

void ExportTest::writesWhatTheCommandLineWrites()
{
    QFETCH(QString, file);
    QFETCH(int, quality);
    QFETCH(int, compression);
    QFETCH(bool, smooth);
    QFETCH(bool, transparent);
    QFETCH(bool, view3d);
    QFETCH(QStringList, options);
    AppFixture f;
    const QString spine = f.FilePath(QStringLiteral("spine.png"));
    const QString front = f.FilePath(QStringLiteral("front.png"));
    // Faces of different sizes and seeds, saved in the fixture's folder.
    QVERIFY(Gradient(30, 90, 1).save(spine) && Gradient(120, 180, 2).save(front));
    f.Frame().SetImagePathsForTesting(spine, front);
    MenuAction(f, "smoothEdgesAction")->setChecked(smooth);
    MenuAction(f, "transparentBackgroundAction")->setChecked(transparent);
    if (view3d)
        f.Frame().View3DControls().Switch()->click();
    // A window too small for the box: Save would write part of it.
    f.Frame().resize(200, 200);
    f.Frame().WaitForIdle();
    f.seam.fileAnswers = {f.FilePath(file)};
    QAction* exportAll = MenuAction(f, "exportFullPictureAction");
    QVERIFY(exportAll);
    QCOMPARE(exportAll->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    // Emptied here so the count below sees only the export's own request.
    f.seam.fileRequests.clear();
    // The quality the dialog would leave, as the user picked it there.
    f.seam.onFileRequest = [quality, compression](const FileDialogRequest& request) {
        if (request.jpegQuality)
            *request.jpegQuality = quality;
        if (request.pngCompression)
            *request.pngCompression = compression;
    };
    f.seam.messages.clear();
    exportAll->trigger();
    // On failure the details are printed on one line, joined by '|' with newlines shown as '~'.
    QVERIFY2(f.seam.messages.isEmpty(), qPrintable(f.seam.details.join(u'|').replace(u'\n', u'~')));
    QCOMPARE(static_cast<int>(f.seam.fileRequests.size()), 1);
    // Even for a PNG the request carries the JPEG quality setting.
    QVERIFY(f.seam.fileRequests.front().jpegQuality != nullptr);

    QProcess cli;
    // The command line writes a cli- copy beside the export, from the same face files, with the
    // row's options.
    cli.start(QStringLiteral(PAKUMA_RENDER_EXE),
              QStringList{"--left", spine, "--right", front, "-o", f.FilePath("cli-" + file)} + options);
    // Up to 60 seconds for the separate render process.
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QByteArray exported = Bytes(f.FilePath(file));
    QVERIFY(!exported.isEmpty());
    // Byte for byte, so the format settings must match as well as the pixels.
    QVERIFY(exported == Bytes(f.FilePath("cli-" + file)));

    // The quality and compression are remembered for the next export.
    f.seam.onFileRequest = [quality, compression](const FileDialogRequest& request) {
        QVERIFY(request.jpegQuality && *request.jpegQuality == quality);
        QVERIFY(request.pngCompression && *request.pngCompression == compression);
    };
    // An empty answer cancels the dialog, so this second export only shows the dialog and writes
    // nothing.
    f.seam.fileAnswers = {QString()}; // cancelled
    exportAll->trigger();
}

// A fresh window has no faces set, so the export must fail before writing anything.
void ExportTest::needsBothFaces()
{
    AppFixture f;
    f.seam.messages.clear();
    f.seam.fileAnswers = {f.FilePath(QStringLiteral("box.png"))};
    MenuAction(f, "exportFullPictureAction")->trigger();
    QCOMPARE(f.seam.messages, QStringList{QStringLiteral("Can't save the image file!")});
    QVERIFY(f.seam.details.back().contains(QStringLiteral("set both images first")));
    QVERIFY(!QFile::exists(f.FilePath(QStringLiteral("box.png"))));
}

} // namespace pakuma

QTEST_MAIN(pakuma::ExportTest)
#include "export_test.moc"
