#include "app/pakuma_view.h"
#include "tests/gui/app_fixture.h"

#include <QDockWidget>
#include <QFile>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;

// A render happens at each resize once both faces are set.
void RenderAgain(AppFixture& f)
{
    const QSize before = f.Frame().ViewSize();
    f.Frame().resize(f.Frame().width() + 2, f.Frame().height());
    QTRY_VERIFY(f.Frame().ViewSize() != before);
    f.Frame().WaitForIdle();
}

QColor FrontColour(AppFixture& f)
{
    const BoxLayout l = f.Frame().Renderer().Layout();
    return QColor(f.Frame().Renderer().Canvas().Image().pixel(l.xF + 1, l.cY + 100));
}

} // namespace

class FaceCacheTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxesShowTheArrow();
    void aFaceReplacedOnDiskShowsItsNewPixels();
};

void FaceCacheTest::messageBoxesShowTheArrow()
{
    AppFixture f;
    QFile bad(f.FilePath(QStringLiteral("bad.png")));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("not a picture") > 0);
    bad.close();
    f.SetFaces();
    f.Frame().SetImagePathsForTesting(f.FilePath(QStringLiteral("spine.png")), bad.fileName());
    RenderAgain(f);
    QCOMPARE(f.seam.messages, QStringList({QStringLiteral("Please set images first!"),
                                           QStringLiteral("Can't load the right image!")}));
    // The start-up message and the render's both: the wait cursor stood over
    // the preview and the panel only.
    QCOMPARE(f.seam.programWideCursor, QList<bool>({false, false}));
    QCOMPARE(f.seam.previewWaiting, QList<bool>({true, true}));
    QVERIFY(!f.Frame().View()->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!f.Frame().findChild<QDockWidget*>()->testAttribute(Qt::WA_SetCursor));
}

void FaceCacheTest::aFaceReplacedOnDiskShowsItsNewPixels()
{
    AppFixture f;
    // BMP files of one size are as long whatever their colour.
    const auto write = [&f](const QString& name, QColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = f.FilePath(name);
        return image.save(path, "BMP") ? path : QString();
    };
    const QString front = write(QStringLiteral("front.bmp"), Qt::darkRed);
    f.Frame().SetImagePathsForTesting(write(QStringLiteral("spine.bmp"), Qt::darkBlue), front);
    // Files changed only just now are decoded at every render; these settle first.
    QTest::qWait(2100);
    RenderAgain(f);
    QCOMPARE(FrontColour(f), QColor(Qt::darkRed));
    const int decodes = f.Frame().FaceCache().Decodes();
    RenderAgain(f);
    QCOMPARE(f.Frame().FaceCache().Decodes(), decodes); // both faces from the cache
    QCOMPARE(f.Frame().FaceCache().Held(), 2);
    // Another file of the same size and time takes the front's name.
    const QString other = write(QStringLiteral("other.bmp"), Qt::darkGreen);
    QCOMPARE(QFileInfo(other).size(), QFileInfo(front).size());
    {
        QFile file(other);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QFileInfo(front).lastModified(), QFileDevice::FileModificationTime));
    }
    QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(front).constData()) == 0);
    RenderAgain(f);
    QCOMPARE(FrontColour(f), QColor(Qt::darkGreen));
    QCOMPARE(f.Frame().FaceCache().Decodes(), decodes + 1);
}

} // namespace pakuma

QTEST_MAIN(pakuma::FaceCacheTest)
#include "face_cache_test.moc"
