#include "app/pakuma_view.h"
#include "tests/gui/app_fixture.h"

#include <QLabel>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;

} // namespace

// Runs with QT_SCALE_FACTOR=2: two device pixels per view pixel each way.
class HiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void previewShowsOnePicturePixelPerDevicePixel();
};

void HiDpiTest::previewShowsOnePicturePixelPerDevicePixel()
{
    AppFixture f;
    auto* view = f.Frame().findChild<CPakumaView*>();
    QVERIFY(view);
    QCOMPARE(view->devicePixelRatioF(), 2.0);
    f.SetFaces();
    f.Frame().ReportViewSize();

    const QImage canvas = f.Frame().Renderer().Canvas().Image();
    QCOMPARE(canvas.size(), view->size() * 2);
    // The box keeps its own size, in device pixels, and says so.
    QCOMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    QCOMPARE(f.Frame().SizePane()->text(), QStringLiteral("164 x 290"));

    const QPixmap shot = view->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), canvas.size());
    QImage shown = shot.toImage().convertToFormat(canvas.format());
    shown.setDevicePixelRatio(canvas.devicePixelRatio());
    QCOMPARE(shown, canvas); // not the picture doubled: every device pixel its own
}

} // namespace pakuma

QTEST_MAIN(pakuma::HiDpiTest)
#include "hidpi_test.moc"
