#include "app/trackbar.h"
#include "tests/gui/app_fixture.h"
#include "tests/gui/slider_geometry.h"

#include <QLineEdit>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;
using test::HandleCentre;

// The box's height while the total height's thumb is dragged 40 pixels to
// the right and still held, and after it is let go.
struct Drag {
    int heldHeight;
    int paramsWhileHeld;
    int releasedHeight;
};

Drag DragTotalHeight(AppFixture& f)
{
    CTrackbar* height = f.Frame().Panel().Trackbar(1005);
    const QPoint from = HandleCentre(height);
    QTest::mousePress(height, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(height, from + QPoint(10 * step, 0));
    Drag drag{f.Frame().Renderer().GetSize().height(), f.Frame().Params().totalHeight, 0};
    QTest::mouseRelease(height, Qt::LeftButton, {}, from + QPoint(40, 0));
    drag.releasedHeight = f.Frame().Renderer().GetSize().height();
    return drag;
}

void RenderOnce(AppFixture& f)
{
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 2, f.Frame().height());
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
}

} // namespace

class LivePreviewTest : public QObject {
    Q_OBJECT
private slots:
    void offByDefaultAndRemembered();
    void followsTheDraggedThumb();
    void offRendersOnlyAtRelease();
};

void LivePreviewTest::offByDefaultAndRemembered()
{
    AppFixture first;
    QAction* live = first.Frame().LivePreviewAction();
    QVERIFY(live->isCheckable());
    QVERIFY(!live->isChecked());
    QCOMPARE(live->text(), QStringLiteral("&Live Preview"));
    live->trigger();
    first.Stop();
    AppFixture second(first);
    QVERIFY(second.Frame().LivePreviewAction()->isChecked());
    second.Frame().LivePreviewAction()->trigger();
    second.Stop();
    AppFixture third(first);
    QVERIFY(!third.Frame().LivePreviewAction()->isChecked());
}

void LivePreviewTest::followsTheDraggedThumb()
{
    AppFixture f;
    f.Frame().LivePreviewAction()->setChecked(true);
    RenderOnce(f);
    if (f.Frame().LastRenderMs() >= 16)
        QSKIP("this machine renders too slowly for the picture to follow the thumb");
    const Drag drag = DragTotalHeight(f);
    QVERIFY(drag.heldHeight > 290);         // drawn while held
    QCOMPARE(drag.paramsWhileHeld, 200);    // the setting waits for the release
    const int total = f.Frame().Params().totalHeight;
    QVERIFY(total > 200);
    QCOMPARE(drag.releasedHeight, total + 90);
    QCOMPARE(f.Frame().Panel().Edit(1006)->text(), QString::number(total));
}

void LivePreviewTest::offRendersOnlyAtRelease()
{
    AppFixture f;
    RenderOnce(f);
    const Drag drag = DragTotalHeight(f);
    QCOMPARE(drag.heldHeight, 290);
    QCOMPARE(drag.releasedHeight, f.Frame().Params().totalHeight + 90);
}

} // namespace pakuma

QTEST_MAIN(pakuma::LivePreviewTest)
#include "live_preview_test.moc"
