#include "app/live_follow.h"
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
    void slowRendersDrawTheNewestPosition();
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
    const Drag drag = DragTotalHeight(f);
    QVERIFY(drag.heldHeight > 290);         // drawn while held
    QCOMPARE(drag.heldHeight, drag.releasedHeight); // at the newest position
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

// A render in hand makes later positions wait; only the newest is drawn
// after it, and each one passed over is counted. Nothing in hand: at once.
void LivePreviewTest::slowRendersDrawTheNewestPosition()
{
    LiveFollow follow;
    int drawn = 0;
    const auto position = [&drawn](int value) { return [&drawn, value] { drawn = value; }; };
    const LiveFollow::Push now = follow.Offer(position(1), false);
    QVERIFY(now);
    now();
    QCOMPARE(drawn, 1);
    for (int value = 2; value <= 5; ++value)
        QVERIFY(!follow.Offer(position(value), true));
    QCOMPARE(follow.TakeSkipped(), 3);
    QCOMPARE(follow.TakeSkipped(), 0);
    const LiveFollow::Push waiting = follow.TakeWaiting();
    QVERIFY(waiting);
    waiting();
    QCOMPARE(drawn, 5);
    QVERIFY(!follow.TakeWaiting());
    // A release's render drops what waited: it would undo the release.
    QVERIFY(!follow.Offer(position(6), true));
    follow.Drop();
    QVERIFY(!follow.TakeWaiting());
}

} // namespace pakuma

QTEST_MAIN(pakuma::LivePreviewTest)
#include "live_preview_test.moc"
