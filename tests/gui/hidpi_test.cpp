#include "app/pakuma_view.h"
#include "tests/gui/app_fixture.h"

#include <QLabel>
#include <QTest>
#include <QtMath>

namespace pakuma {
namespace {

using test::AppFixture;

} // namespace

// Runs with QT_SCALE_FACTOR above 1 (2 and 1.5): more device pixels than
// view pixels.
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
    const qreal ratio = view->devicePixelRatioF();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    f.SetFaces();
    f.Frame().ReportViewSize();

    const QImage canvas = f.Frame().Renderer().Canvas().Image();
    QCOMPARE(canvas.size(), QSize(qCeil(view->width() * ratio), qCeil(view->height() * ratio)));
    // The box keeps its own size, in device pixels, and says so.
    QCOMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    QCOMPARE(f.Frame().SizePane()->text(), QStringLiteral("164 x 290"));

    const QPixmap shot = view->grab();
    QCOMPARE(shot.devicePixelRatio(), ratio);
    // Not the picture enlarged: every device pixel shows its own canvas pixel.
    QImage shown = shot.toImage().convertToFormat(canvas.format());
    shown.setDevicePixelRatio(canvas.devicePixelRatio());
    const QRect common = QRect(QPoint(0, 0), shown.size()).intersected(canvas.rect());
    QVERIFY(common.width() >= canvas.width() - 1 && common.height() >= canvas.height() - 1);
    QCOMPARE(shown.copy(common), canvas.copy(common));
}

} // namespace pakuma

QTEST_MAIN(pakuma::HiDpiTest)
#include "hidpi_test.moc"
