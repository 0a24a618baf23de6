// The View menu's "Transparent Background": remembered across starts, used
// for PNG saves only, and shown as the picture over a checkerboard.
#include "app/pakuma_view.h"
#include "tests/fixtures.h"
#include "tests/gui/app_fixture.h"

#include <QAction>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;

// Queues name as the next scripted file answer, then triggers the first action of the first menu,
// the save command here; the picture is written to the fixture's folder under that name.
void Save(AppFixture& f, const QString& name)
{
    f.seam.fileAnswers.push_back(f.FilePath(name));
    f.Frame().menuBar()->actions().at(0)->menu()->actions().at(0)->trigger();
}

// Grabs what the view paints now, converted to RGB32 so each pixel compares directly with an
// opaque qRgb value.
QImage ViewPixels(const AppFixture& f) { return f.Frame().View()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace

class TransparentBackgroundTest : public QObject {
    Q_OBJECT
private slots:
    void offAtFirstAndRememberedAcrossStarts();
    void pngSavesAreClearOtherFormatsWhite();
    void previewShowsACheckerboardBehindThePicture();
};

// The second and third fixtures are built from the stopped first one, so each reads the choice the
// previous start left behind: off, then on, then off.
void TransparentBackgroundTest::offAtFirstAndRememberedAcrossStarts()
{
    auto first = std::make_unique<AppFixture>();
    QAction* item = first->Frame().TransparentBackgroundAction();
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());
    item->trigger();
    first->Stop();
    AppFixture second(*first);
    QVERIFY(second.Frame().TransparentBackgroundAction()->isChecked());
    // The preview shows the checkerboard from the start, before any picture.
    QCOMPARE(ViewPixels(second).pixel(8, 0), qRgb(224, 224, 224));
    second.Frame().TransparentBackgroundAction()->trigger();
    second.Stop();
    AppFixture third(*first);
    QVERIFY(!third.Frame().TransparentBackgroundAction()->isChecked());
}

void TransparentBackgroundTest::pngSavesAreClearOtherFormatsWhite()
{
    AppFixture f;
    f.SetFaces();
    // Widening by five pixels asks for a render; QTRY_COMPARE waits for it to reach the 164 x 290
    // box.
    f.Frame().resize(f.Frame().width() + 5, f.Frame().height()); // renders
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    f.seam.messages.clear(); // the start's "Please set images first!"
    // The white pair is saved with the option off and the clear pair with it on, so each format
    // has a before and an after.
    Save(f, QStringLiteral("white.png"));
    Save(f, QStringLiteral("white.bmp"));
    f.Frame().TransparentBackgroundAction()->trigger();
    Save(f, QStringLiteral("clear.png"));
    Save(f, QStringLiteral("clear.bmp"));
    QVERIFY2(f.seam.messages.isEmpty(), qPrintable(f.seam.messages.join(u'|')));
    const QImage clear = QImageReader(f.FilePath(QStringLiteral("clear.png"))).read();
    QVERIFY(clear.hasAlphaChannel());
    // The test expects the top-right pixel of the clear PNG to be fully transparent.
    QCOMPARE(qAlpha(clear.pixel(clear.width() - 1, 0)), 0);
    // Laid over white, the clear PNG must match the white one within 1 per channel, so only the
    // background differs.
    QVERIFY(test::MaxChannelDifference(test::OverWhite(clear), QImage(f.FilePath(QStringLiteral("white.png")))) <= 1);
    // BMP keeps no transparency, so the two BMPs must be equal images.
    QCOMPARE(QImage(f.FilePath(QStringLiteral("clear.bmp"))), QImage(f.FilePath(QStringLiteral("white.bmp"))));
}

void TransparentBackgroundTest::previewShowsACheckerboardBehindThePicture()
{
    AppFixture f;
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 5, f.Frame().height()); // renders
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    QImage shown = ViewPixels(f);
    QCOMPARE(shown.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(8, 0), qRgb(255, 255, 255));
    // Its colour is read before the toggle so it can be checked after.
    const QPoint centre(f.Frame().View()->width() / 2 + 30, f.Frame().View()->height() / 2 - 20); // on the front face
    const QRgb face = shown.pixel(centre);
    f.Frame().TransparentBackgroundAction()->trigger();
    shown = ViewPixels(f);
    // The top-left corner lies outside the box picture: light squares there.
    QCOMPARE(shown.pixel(0, 0), qRgb(255, 255, 255));
    // Grey at (8,0) between white at (0,0) and (8,8) fits squares 8 pixels wide.
    QCOMPARE(shown.pixel(8, 0), qRgb(224, 224, 224));
    QCOMPARE(shown.pixel(8, 8), qRgb(255, 255, 255));
    QCOMPARE(shown.pixel(centre), face);
    f.Frame().TransparentBackgroundAction()->trigger();
    // Turning the option off brings back the plain white background.
    QCOMPARE(ViewPixels(f).pixel(8, 0), qRgb(255, 255, 255));
}

} // namespace pakuma

QTEST_MAIN(pakuma::TransparentBackgroundTest)
#include "transparent_background_test.moc"
