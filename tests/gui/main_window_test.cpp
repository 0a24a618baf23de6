/*
 * Drives the main frame through AppFixture with simulated mouse, key, wheel and resize events, and
 * checks where each one lands: the slider and its number box, the frame's Params(), the renderer,
 * the messages recorded by the fixture's seam, and the preset file on disk. Most cases rest on one
 * rule: a slider's value becomes a setting only at a release. A release is a left-button release,
 * a key's non-repeated release, or the wheel coming to rest. Each release made while no face
 * images are set adds one "Please set images first!" message. Cases that need a picture call
 * SetFaces(), resize the frame and poll the renderer with QTRY_COMPARE; the default box then
 * measures 164 x 290, that is 24 + 120 + 20 wide and 200 + 90 high.
 */
#include "dialogs/dialog_units.h"
#include "app/frame_controls.h"
#include "app/panel_layout.h"
#include "tests/gui/app_fixture.h"
#include "tests/gui/slider_geometry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <QTest>

#include <vector>

#include "app/pakuma_view.h"

namespace pakuma {
namespace {

using test::AppFixture;
using test::HandleCentre;
using test::SliderPart;

// The ten number boxes in the order EditTexts() reads them; this is also the order of the first
// ten fields of a preset's data= line, as startsWithTheCurrentPreset shows field by field.
const int kEdits[] = {1006, 1008, 1010, 1016, 1018, 1021, 1023, 1025, 1035, 1037};

// Collects the ten boxes' texts so a whole preset can be compared with one QStringList; a null
// Edit() for any id would crash here rather than fail.
QStringList EditTexts(const CMainFrame& frame)
{
    QStringList texts;
    for (int editId : kEdits)
        texts << frame.Panel().Edit(editId)->text();
    return texts;
}

// Presses on the thumb's centre, moves in four quarter steps and releases at the end point, so the
// slider sees a real drag. Integer division rounds each step down: dx = 30 gives moves to 7, 15,
// 22 and 30. A negative dx drags left.
void DragHandle(QSlider* slider, int dx)
{
    const QPoint from = HandleCentre(slider);
    const QPoint to = from + QPoint(dx, 0);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(slider, from + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutPresetFile();
    void startsWithTheCurrentPreset();
    void showsOutOfRangeValuesClamped();
    void dragReleaseTakesTheValue();
    void grooveClickTakesTheValue();
    void keysApplyLikeARelease_data();
    void keysApplyLikeARelease();
    void heldKeyAppliesOnceAtItsRelease();
    void tabbingOntoAClampedSliderKeepsTheSetting();
    void wheelAppliesOnceItRests();
    void onlyTheLeftButtonReleases_data();
    void onlyTheLeftButtonReleases();
    void releaseWithoutChangeDoesNothing();
    void checkBoxesPushBothSwitches();
    void keepsValuesUntilFacesArrive();
    void pushesOnlyTheChangedGroup();
    void showsTheCanvasOneToOne();
    void followsResizes();
    void viewSmallerThanTheBoxShowsItsTopLeft();
    void statusBarToggleGrowsTheView();
    void keepsTheMinimumClientSize();
    void menusAndStatusTexts();
    void panelFollowsItsTemplate();
    void slidersAreNamedByTheirLabels();
    void everyControlIsNamedAndExplained();
    void viewSizeReports();
    void closingWritesNothing();
};

// With an empty preset file the list holds just "default", and the boxes show the built-in values
// 200, 90, 85, 20, 120, 25, 15, 90, 90, 90 with both switches on.
void MainWindowTest::startsWithoutPresetFile()
{
    AppFixture f;
    QVERIFY(f.started);
    QVERIFY(QFile::exists(f.PresetPath()));
    QCOMPARE(QFile(f.PresetPath()).size(), 0);
    QComboBox* list = f.Frame().Panel().PresetList();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentText(), QStringLiteral("default"));
    QCOMPARE(EditTexts(f.Frame()), QStringList({"200", "90", "85", "20", "120", "25", "15", "90", "90", "90"}));
    QVERIFY(f.Frame().Panel().Check(id::kUseShadow)->isChecked());
    QVERIFY(f.Frame().Panel().Check(id::kUseReflection)->isChecked());
    // The only start-up message is the reminder about images, and it is raised while the frame is
    // still hidden, so parentVisible records a single false.
    QCOMPARE(f.seam.messages, QStringList{QStringLiteral("Please set images first!")});
    QCOMPARE(f.seam.parentVisible, QList<bool>{false}); // shown before the window
    QVERIFY(f.Frame().isVisible());
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Pakuma (Freeware)"));
    QVERIFY(CMainFrame::GetExeFolder().endsWith(QLatin1Char('/'))); // "preset.ini" can be appended
    // Start-up may show a wait cursor, but none may be left over once loading ends.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr); // the wait cursor is gone again
}

void MainWindowTest::startsWithTheCurrentPreset()
{
    // Two sections are given and B is marked current; the list gains one entry per section after
    // its first entry, so A lands at index 1 and B at index 2.
    AppFixture f("[A]\r\ndata=100,90,85,20,120,25,15,90,90,90,1,1\r\n"
                 "[B]\r\ncurrent=true\r\ndata=300,50,60,40,200,70,30,128,150,200,0,1\r\n",
                 true);
    QComboBox* list = f.Frame().Panel().PresetList();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->itemText(1), QStringLiteral("A"));
    QCOMPARE(list->currentText(), QStringLiteral("B"));
    QCOMPARE(list->currentIndex(), 2);
    QCOMPARE(EditTexts(f.Frame()), QStringList({"300", "50", "60", "40", "200", "70", "30", "128", "150", "200"}));
    // B's eleventh data field is 0, and that field drives the shadow check box, so the box starts
    // unchecked while A's 1 would leave it checked.
    QVERIFY(!f.Frame().Panel().Check(id::kUseShadow)->isChecked());
    QCOMPARE(f.seam.messages.size(), 1);
}

void MainWindowTest::showsOutOfRangeValuesClamped()
{
    // Total height 1000 and angle -5 lie outside their sliders' ranges; the slider and box show
    // the clamped 500 and 0, but Params() keeps the raw values.
    AppFixture f("[Odd]\r\ncurrent=true\r\ndata=1000,90,85,20,120,25,-5,90,90,90,1,1\r\n", true);
    QCOMPARE(f.Frame().Panel().Trackbar(1005)->value(), 500);
    QCOMPARE(f.Frame().Panel().Edit(1006)->text(), QStringLiteral("500"));
    QCOMPARE(f.Frame().Panel().Edit(1023)->text(), QStringLiteral("0"));
    QCOMPARE(f.Frame().Params().totalHeight, 1000);
    QCOMPARE(f.Frame().Params().shadowAngle, -5);
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 10, f.Frame().height());
    // The render uses the unclamped 1000: height 1000 + 90 = 1090, width 24 + 120 + 20 = 164.
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(24 + 140, 1090)); // the picture keeps 1000
}

void MainWindowTest::dragReleaseTakesTheValue()
{
    AppFixture f;
    CTrackbar* height = f.Frame().Panel().Trackbar(1005);
    DragHandle(height, 40);
    const int moved = height->value();
    QVERIFY(moved > 200);
    QCOMPARE(f.Frame().Params().totalHeight, moved);
    QCOMPARE(f.Frame().Panel().Edit(1006)->text(), QString::number(moved));
    // No faces are set, so the release only stores the value and repeats the reminder, giving two
    // messages in all.
    QCOMPARE(f.seam.messages.size(), 2); // the start-up one and this release's
}

void MainWindowTest::grooveClickTakesTheValue()
{
    AppFixture f;
    CTrackbar* angle = f.Frame().Panel().Trackbar(1022);
    const QRect groove = SliderPart(angle, QStyle::SC_SliderGroove);
    // A click two pixels inside the groove's right end jumps the angle past its default of 15 and
    // counts as a release at once, with no drag needed.
    QTest::mouseClick(angle, Qt::LeftButton, {}, QPoint(groove.right() - 2, groove.center().y()));
    QVERIFY(angle->value() > 15);
    QCOMPARE(f.Frame().Params().shadowAngle, angle->value());
    QCOMPARE(f.Frame().Panel().Edit(1023)->text(), QString::number(angle->value()));
}

// Each row lists the keys clicked on the right-width slider, the value it ends at from 120, and
// how many released signals are expected. Keys that move nothing, such as A, emit no release.
void MainWindowTest::keysApplyLikeARelease_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("releases");
    QTest::newRow("arrow") << QList<int>{Qt::Key_Right} << 121 << 1;
    QTest::newRow("page") << QList<int>{Qt::Key_PageUp} << 179 << 1;
    QTest::newRow("end") << QList<int>{Qt::Key_End} << 300 << 1;
    QTest::newRow("each key its own release") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 122 << 2;
    QTest::newRow("a key that moves nothing") << QList<int>{Qt::Key_A} << 120 << 0;
}

void MainWindowTest::keysApplyLikeARelease()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);
    QFETCH(int, releases);
    AppFixture f;
    CTrackbar* width = f.Frame().Panel().Trackbar(1017);
    const QSignalSpy released(width, &CTrackbar::released);
    for (const int key : keys)
        QTest::keyClick(width, Qt::Key(key));
    QCOMPARE(width->value(), expected);
    QCOMPARE(released.count(), releases);
    QCOMPARE(f.Frame().Params().rightWidth, expected);
    QCOMPARE(f.Frame().Panel().Edit(1018)->text(), QString::number(expected));
    // With no faces, every release that moved the value adds one message; when the value stays 120
    // only the start-up message remains.
    QCOMPARE(f.seam.messages.size(), expected == 120 ? 1 : 1 + releases);
}

// A held key sends auto-repeat release and press pairs; only the final non-repeated release
// applies the value.
void MainWindowTest::heldKeyAppliesOnceAtItsRelease()
{
    AppFixture f;
    CTrackbar* width = f.Frame().Panel().Trackbar(1017);
    const QSignalSpy released(width, &CTrackbar::released);
    const auto send = [width](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(width, &event);
    };
    // One press and three repeated presses move the slider four steps, 120 to 124, yet nothing is
    // applied until the real release.
    send(QEvent::KeyPress, false);
    for (int i = 0; i < 3; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    QCOMPARE(released.count(), 0);
    QCOMPARE(f.Frame().Params().rightWidth, 120);
    send(QEvent::KeyRelease, false);
    QCOMPARE(released.count(), 1);
    QCOMPARE(f.Frame().Params().rightWidth, 124);
}

void MainWindowTest::tabbingOntoAClampedSliderKeepsTheSetting()
{
    // The stored height 1000 is shown clamped as 500; focusing the slider must not write that 500
    // back.
    AppFixture f("[Odd]\r\ncurrent=true\r\ndata=1000,90,85,20,120,25,15,90,90,90,1,1\r\n", true);
    CTrackbar* height = f.Frame().Panel().Trackbar(1005);
    height->setFocus();
    // The Tab release and the lone Shift click move nothing, so neither counts as a release and
    // Params() keeps 1000.
    QTest::keyRelease(height, Qt::Key_Tab); // the release of the Tab that brought the focus here
    QTest::keyClick(height, Qt::Key_Shift);
    QCOMPARE(f.Frame().Params().totalHeight, 1000);
    // A real step moves from the shown 500 to 499, and that value replaces the stored 1000.
    QTest::keyClick(height, Qt::Key_Left);
    QCOMPARE(f.Frame().Params().totalHeight, 499);
}

// Three wheel notches of 120 each move the angle at once, but the setting waits until the wheel
// has rested for kWheelRestMs.
void MainWindowTest::wheelAppliesOnceItRests()
{
    AppFixture f;
    CTrackbar* angle = f.Frame().Panel().Trackbar(1022);
    const QSignalSpy released(angle, &CTrackbar::released);
    const QPointF at = angle->rect().center();
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, angle->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(angle, &wheel);
    }
    const int moved = angle->value();
    QVERIFY(moved > 15);
    // Right after the last notch the rest timer has not yet fired, so the setting is still the
    // default 15.
    QCOMPARE(f.Frame().Params().shadowAngle, 15); // still turning
    QTRY_COMPARE(released.count(), 1);
    QCOMPARE(f.Frame().Params().shadowAngle, moved);
    QCOMPARE(f.Frame().Panel().Edit(1023)->text(), QString::number(moved));
    // Waiting twice the rest time shows that the timer fires once per burst of notches, not once
    // per notch.
    QTest::qWait(2 * CTrackbar::kWheelRestMs);
    QCOMPARE(released.count(), 1);
}

void MainWindowTest::onlyTheLeftButtonReleases_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

// A right or middle click near the groove's end must neither move the slider from 200 nor emit
// released.
void MainWindowTest::onlyTheLeftButtonReleases()
{
    QFETCH(int, button);
    AppFixture f;
    CTrackbar* height = f.Frame().Panel().Trackbar(1005);
    const QSignalSpy released(height, &CTrackbar::released);
    const QRect groove = SliderPart(height, QStyle::SC_SliderGroove);
    const QPoint end(groove.right() - 2, groove.center().y());
    QTest::mouseClick(height, Qt::MouseButton(button), {}, end);
    QCOMPARE(height->value(), 200);
    QCOMPARE(released.count(), 0);
    // Another button let go in the middle of a drag does not end it.
    const QPoint thumb = HandleCentre(height);
    QTest::mousePress(height, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(height, thumb + QPoint(30, 0));
    // The other button is pressed and released while the left is still held; the drag goes on and
    // the value stays unapplied until the left release.
    QTest::mouseClick(height, Qt::MouseButton(button), Qt::NoModifier, thumb + QPoint(30, 0));
    QCOMPARE(released.count(), 0);
    QCOMPARE(f.Frame().Params().totalHeight, 200);
    QTest::mouseRelease(height, Qt::LeftButton, {}, thumb + QPoint(30, 0));
    QCOMPARE(released.count(), 1);
    QVERIFY(f.Frame().Params().totalHeight > 200);
}

// Pressing and releasing on the thumb without moving leaves the value unchanged, so no release is
// handled and no reminder is added.
void MainWindowTest::releaseWithoutChangeDoesNothing()
{
    AppFixture f;
    CTrackbar* length = f.Frame().Panel().Trackbar(1034);
    const QPoint thumb = HandleCentre(length);
    QTest::mousePress(length, Qt::LeftButton, {}, thumb);
    QTest::mouseRelease(length, Qt::LeftButton, {}, thumb);
    QCOMPARE(f.Frame().Params().reflectionLength, 90);
    QCOMPARE(f.seam.messages.size(), 1);
}

void MainWindowTest::checkBoxesPushBothSwitches()
{
    AppFixture f;
    f.SetFaces();
    QCheckBox* shadow = f.Frame().Panel().Check(id::kUseShadow);
    // The renderer is set to shadow on and reflection off, while the panel has both on, so the
    // click shows whether both switches are sent from the panel.
    f.Frame().Renderer().SetSwitches(true, false); // the renderer drifted from the panel
    QTest::mouseClick(shadow, Qt::LeftButton, {}, QPoint(5, shadow->height() / 2));
    QVERIFY(!shadow->isChecked());
    QCOMPARE(f.Frame().Params().useShadow, std::uint8_t{0});
    QVERIFY(!f.Frame().Renderer().ShadowEnabled());
    // Reflection is back on in the renderer, so a click on one box sends the panel's state of both
    // switches.
    QVERIFY(f.Frame().Renderer().ReflectionEnabled()); // pushed along with it
    // Setting the box from code handles nothing.
    shadow->setChecked(true);
    QCOMPARE(f.Frame().Params().useShadow, std::uint8_t{0});
}

void MainWindowTest::keepsValuesUntilFacesArrive()
{
    AppFixture f;
    // Both drags happen before any faces exist; each still stores its value and adds a reminder,
    // three messages with the start-up one.
    DragHandle(f.Frame().Panel().Trackbar(1015), 30);  // left width
    DragHandle(f.Frame().Panel().Trackbar(1034), -20); // reflection length
    QCOMPARE(f.seam.messages, QStringList(3, QStringLiteral("Please set images first!")));
    QCOMPARE(f.Frame().Renderer().GetSize(), QSize(0, 0)); // nothing rendered
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 20, f.Frame().height());
    const BoxParams& p = f.Frame().Params();
    // After faces arrive, the first render uses the values dragged earlier: width 24 + 120 plus
    // the new left width, height 200 plus the new reflection length.
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(24 + 120 + p.leftWidth, 200 + p.reflectionLength));
    QCOMPARE(f.Frame().SizePane()->text(),
             QStringLiteral("%1 x %2").arg(144 + p.leftWidth).arg(200 + p.reflectionLength));
}

void MainWindowTest::pushesOnlyTheChangedGroup()
{
    AppFixture f;
    f.SetFaces();
    // Renderer() waits for the renders asked for, so each read sees them done.
    f.Frame().Renderer().SetBoxGeometry(100, 100, 100, 10, 10); // differs from the panel's settings
    DragHandle(f.Frame().Panel().Trackbar(1020), 30); // shadow length: shadow group only
    QCOMPARE(f.Frame().Renderer().Layout().dL, 0);
    // A shadow drag sends only the shadow group, so the renderer keeps the height set here (100 +
    // 90) instead of taking the panel's 200.
    QCOMPARE(f.Frame().Renderer().GetSize().height(), 100 + 90);
    DragHandle(f.Frame().Panel().Trackbar(1009), -30); // right percentage: box group
    QCOMPARE(f.Frame().Renderer().Layout().dL, 10);
    // A box-group drag sends the panel's full geometry, so the height returns to 200 + 90.
    QCOMPARE(f.Frame().Renderer().GetSize().height(), 200 + 90);
    QCOMPARE(f.seam.messages.size(), 1);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowTest::showsTheCanvasOneToOne()
{
    AppFixture f;
    f.SetFaces(Qt::darkGreen, Qt::darkMagenta);
    f.Frame().resize(f.Frame().width() + 30, f.Frame().height() + 10);
    CPakumaView* view = f.Frame().View();
    // The canvas is resized to the view asynchronously, so the width is polled; the height is then
    // checked once.
    QTRY_COMPARE(f.Frame().Renderer().Canvas().Width(), view->width());
    QCOMPARE(f.Frame().Renderer().Canvas().Height(), view->height());
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed view must equal the canvas pixel for pixel, so the view draws the canvas without
    // scaling or offset.
    QCOMPARE(shown, f.Frame().Renderer().Canvas().Image());
}

void MainWindowTest::followsResizes()
{
    AppFixture f;
    f.SetFaces();
    // Odd and even sizes both grow and shrink the frame, so rounding in the centring is exercised
    // in each direction.
    for (const QSize size : {QSize(900, 700), QSize(1201, 801), QSize(780, 600)}) {
        f.Frame().resize(size);
        QTRY_COMPARE(f.Frame().ViewSize(), f.Frame().View()->size());
        QTRY_COMPARE(f.Frame().Renderer().Canvas().Width(), f.Frame().View()->width());
        const BoxLayout l = f.Frame().Renderer().Layout();
        // The 164 x 290 box is centred with integer division: a view 701 wide gives (701 - 164) /
        // 2 = 268.
        QCOMPARE(l.cX, (f.Frame().View()->width() - 164) / 2);
        QCOMPARE(l.cY, (f.Frame().View()->height() - 290) / 2);
    }
}

void MainWindowTest::viewSmallerThanTheBoxShowsItsTopLeft()
{
    // A box larger than any view at this frame size: the centring offsets must stop at 0 instead
    // of going negative.
    AppFixture f("[Big]\r\ncurrent=true\r\ndata=500,90,85,300,300,300,15,90,500,90,1,1\r\n", true);
    f.SetFaces();
    f.Frame().resize(800, 620);
    QTRY_COMPARE(f.Frame().Renderer().Canvas().Width(), f.Frame().View()->width());
    const BoxLayout l = f.Frame().Renderer().Layout();
    QCOMPARE(l.cX, 0);
    QCOMPARE(l.cY, 0);
    QVERIFY(f.Frame().View()->width() < l.boxW);
}

void MainWindowTest::statusBarToggleGrowsTheView()
{
    AppFixture f;
    f.SetFaces();
    // Waits until the first layout has given the view or canvas a height, so that before is a
    // settled value.
    QTRY_VERIFY(f.Frame().Renderer().Canvas().Height() > 0 || f.Frame().View()->height() > 0);
    const int before = f.Frame().View()->height();
    f.Frame().StatusBarAction()->trigger();
    QVERIFY(!f.Frame().StatusBar()->isVisible());
    // Hiding the status bar hands its room to the view, and the canvas then follows the view's new
    // height.
    QTRY_VERIFY(f.Frame().View()->height() > before);
    QTRY_COMPARE(f.Frame().Renderer().Canvas().Height(), f.Frame().View()->height());
    QVERIFY(!f.Frame().StatusBarAction()->isChecked());
}

void MainWindowTest::keepsTheMinimumClientSize()
{
    AppFixture f;
    // A 100 x 100 request is refused; the area under the menu bar stays at least 760 x 570, yet
    // maximizing is still allowed.
    f.Frame().resize(100, 100);
    const int menu = f.Frame().menuBar()->height();
    QVERIFY(f.Frame().width() >= 760);
    QVERIFY(f.Frame().height() - menu >= 570);
    f.Frame().showMaximized();
    QVERIFY(f.Frame().isMaximized());
}

void MainWindowTest::menusAndStatusTexts()
{
    AppFixture f;
    QStringList titles;
    for (QAction* a : f.Frame().menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, QStringList({"&File", "&View", "&Help"}));
    QStringList items;
    // Flattens every menu's items in order, writing each separator as "-".
    for (QAction* menu : f.Frame().menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(items, QStringList({"&Save\tCtrl+S", "Export &Full Picture...", "-", "E&xit", "&Status Bar", "S&mooth Edges",
                                "True &Perspective", "&Live Preview", "&Transparent Background",
                                "&About Pakuma..."}));
    // Index 0 of the File menu is Save and index 3 is Exit, because the separator takes index 2.
    QCOMPARE(f.Frame().menuBar()->actions().at(0)->menu()->actions().at(0)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+S")));
    // The usual keys beside the texts: Ctrl+Q quits, F1 shows the about box.
    QCOMPARE(f.Frame().menuBar()->actions().at(0)->menu()->actions().at(3)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+Q")));
    QCOMPARE(f.Frame().menuBar()->actions().at(2)->menu()->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F1));
    // Status tips skip separators, so this list has nine entries against the ten above.
    QStringList tips;
    for (QAction* menu : f.Frame().menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (!a->isSeparator())
                tips << a->statusTip();
    QCOMPARE(tips, QStringList({"Save the active document", "Save the whole box picture, whatever the window's size",
                                "Quit the application; prompts to save documents",
                                "Show or hide the status bar",
                                "Average the face images and smooth the box's slanted edges",
                                "Map each face's picture in perspective, its far half narrower than its near half",
                                "Redraw the box while a slider is dragged",
                                "Save PNG or WebP pictures with a transparent background",
                                "Display program information, version number and copyright"}));
    QCOMPARE(f.Frame().StatusBar()->currentMessage(), QStringLiteral("Ready"));
    // Before any render the size pane reads "0 x 0", the renderer's empty size.
    QCOMPARE(f.Frame().SizePane()->text(), QStringLiteral("0 x 0"));
}

void MainWindowTest::panelFollowsItsTemplate()
{
    AppFixture f;
    const SettingsPanel& panel = f.Frame().Panel();
    // Only direct children count, so the inner parts of composite widgets do not shift the
    // one-to-one match with kPanelControls.
    const QList<QWidget*> children = panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 49);
    const DialogUnits units(panel.font());
    // Positions and sizes are in dialog units, scaled by the panel's font, so the expected pixels
    // follow the font in use.
    QCOMPARE(panel.size(), units.Size(kPanelWidthDu, kPanelHeightDu));
    QWidget* expectedNext = nullptr;
    for (int i = 0; i < 49; ++i) {
        const PanelControl& entry = kPanelControls[i];
        QWidget* control = children.at(i); // creation order is template order
        const QRect du = units.Rect(entry.x, entry.y, entry.width, entry.height);
        QCOMPARE(control->pos(), du.topLeft());
        // A label or check box wider than its template holds text that
        // needs the room, and takes no more than that.
        if (control->width() != du.width()) {
            QVERIFY(entry.kind == ControlKind::Label || entry.kind == ControlKind::CheckBox);
            QVERIFY(control->width() > du.width() && control->width() <= control->sizeHint().width());
        }
        // Combo boxes are exempt from the height check, because their height does not follow the
        // template's.
        if (entry.kind != ControlKind::ComboBox)
            QCOMPARE(control->height(), du.height());
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), QString::fromLatin1(entry.text));
        if (auto* label = qobject_cast<QLabel*>(control); label && entry.kind == ControlKind::Label)
            QCOMPARE(label->text(), QString::fromLatin1(entry.text));
        if (entry.id != 0)
            QCOMPARE(panel.Control(entry.id), control);
        // Tab order runs through the focusable controls in template order.
        if (control->focusPolicy() & Qt::TabFocus) {
            if (expectedNext)
                QCOMPARE(expectedNext, control);
            expectedNext = control->nextInFocusChain();
            while (expectedNext != control && !(expectedNext->focusPolicy() & Qt::TabFocus))
                expectedNext = expectedNext->nextInFocusChain();
        }
    }
    // The panel's icon picture must have a pixmap loaded.
    QVERIFY(!panel.Picture(id::kIcon)->pixmap().isNull());
}

void MainWindowTest::slidersAreNamedByTheirLabels()
{
    AppFixture f;
    const std::pair<int, const char*> expected[] = {
        {1005, "Total Height"},  {1007, "Left Percentage"}, {1009, "Right Percentage"},
        {1015, "Left Width"},    {1017, "Right Width"},     {1020, "Shadow Length"},
        {1022, "Angle"},         {1024, "Shadow Intensity"}, {1034, "Reflection Length"},
        {1036, "Reflection Intensity"}};
    // Takes kBoxSettings' non-switch entries in order; they must line up one for one with the ten
    // sliders listed above, ids included.
    std::vector<const BoxSetting*> trackbars;
    for (const BoxSetting& setting : kBoxSettings)
        if (!setting.IsSwitch())
            trackbars.push_back(&setting);
    QCOMPARE(std::size(expected), trackbars.size());
    for (std::size_t i = 0; i < trackbars.size(); ++i) {
        const auto [trackbarId, name] = expected[i];
        QCOMPARE(trackbars[i]->control, trackbarId);
        QAccessibleInterface* slider = QAccessible::queryAccessibleInterface(f.Frame().Panel().Trackbar(trackbarId));
        QAccessibleInterface* number = QAccessible::queryAccessibleInterface(f.Frame().Panel().Edit(trackbars[i]->edit));
        QVERIFY(slider && number);
        QCOMPARE(slider->role(), QAccessible::Slider);
        // Both the slider and its number box take their accessible name from the label text, so
        // assistive tools announce the same name for both.
        QCOMPARE(slider->text(QAccessible::Name), QString::fromLatin1(name));
        QCOMPARE(number->text(QAccessible::Name), QString::fromLatin1(name));
    }
}

// What assistive tools read: every control of the panel and the preview
// has a name and a tooltip; a slider's tip says what its setting does, in
// its unit; the preset list is named by its label.
void MainWindowTest::everyControlIsNamedAndExplained()
{
    AppFixture f;
    const SettingsPanel& panel = f.Frame().Panel();
    for (const PanelControl& entry : kPanelControls) {
        // Labels and group boxes are skipped; every other template entry must resolve to a control
        // through its id.
        if (entry.kind == ControlKind::Label || entry.kind == ControlKind::GroupBox)
            continue;
        QWidget* control = panel.Control(entry.id);
        QVERIFY2(control, qPrintable(QString::number(entry.id)));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(QString::number(entry.id)));
        QVERIFY2(!control->toolTip().isEmpty(), qPrintable(QString::number(entry.id)));
    }
    QCOMPARE(panel.Button(id::kSetLeft)->toolTip(), QStringLiteral("Set the spine image"));
    QCOMPARE(panel.Button(id::kSetRight)->toolTip(), QStringLiteral("Set the front cover image"));
    QCOMPARE(panel.Trackbar(1005)->toolTip(), QStringLiteral("Height of the box's front edge in pixels."));
    QCOMPARE(panel.Edit(1023)->toolTip(), QStringLiteral("Shadow angle in degrees."));
    // The visible texts stay as they were.
    QCOMPARE(panel.Button(id::kSetLeft)->text(), QStringLiteral("Set"));
    // On this system a drop-down list's name is its text; its label is tied
    // to it as the relation that assistive tools read.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(panel.PresetList());
    const auto labels = panel.findChildren<QLabel*>();
    const auto presetsLabel = std::find_if(labels.begin(), labels.end(),
                                           [](QLabel* l) { return l->text() == QStringLiteral("Presets"); });
    QVERIFY(presetsLabel != labels.end());
    // The Presets label is found by its text and must be the list's buddy; that tie is what
    // produces the label relation read below.
    QCOMPARE((*presetsLabel)->buddy(), static_cast<QWidget*>(panel.PresetList()));
    const auto relations = list->relations(QAccessible::Label);
    QVERIFY(std::any_of(relations.begin(), relations.end(), [&](const auto& relation) {
        return relation.first->object() == *presetsLabel;
    }));
    // The preview view is named and has a tooltip, as the panel's controls do.
    QAccessibleInterface* preview = QAccessible::queryAccessibleInterface(f.Frame().View());
    QCOMPARE(preview->text(QAccessible::Name), QStringLiteral("Box picture"));
    QVERIFY(!f.Frame().View()->toolTip().isEmpty());
}

void MainWindowTest::viewSizeReports()
{
    AppFixture f;
    const QSize shown = f.Frame().ViewSize();
    QVERIFY(!shown.isEmpty());
    // A 0 x 0 resize, as sent while the window is hidden, must not overwrite the last real size.
    QResizeEvent none(QSize(0, 0), shown);
    QApplication::sendEvent(f.Frame().View(), &none);
    QCOMPARE(f.Frame().ViewSize(), shown); // 0 x 0 is ignored
    // A size with only one zero side is still reported as it is.
    QResizeEvent flat(QSize(0, 50), shown);
    QApplication::sendEvent(f.Frame().View(), &flat);
    QCOMPARE(f.Frame().ViewSize(), QSize(0, 50)); // one zero is passed on

    // A frame that is not yet the main window ignores its view's sizes.
    test::RecordingSeam seam;
    QTemporaryDir folder;
    // A frame built and shown directly, outside the fixture, has not been made the main window, so
    // its view's resizes are not reported and ViewSize() stays 0 x 0.
    CMainFrame building(folder.path() + QLatin1Char('/'));
    QVERIFY(building.LoadFrame());
    building.resize(900, 700);
    building.show();
    QVERIFY(QTest::qWaitForWindowExposed(&building));
    QCOMPARE(building.ViewSize(), QSize(0, 0));
}

void MainWindowTest::closingWritesNothing()
{
    // The file holds a comment line and a short data= line; closing must leave those bytes as they
    // are and raise no new message.
    const QByteArray presets = "; mine\r\n[A]\r\ndata=1\r\n";
    AppFixture f(presets, true);
    const int shown = static_cast<int>(f.seam.messages.size());
    f.Frame().close();
    QCOMPARE(static_cast<int>(f.seam.messages.size()), shown);
    QFile file(f.PresetPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), presets);
}

} // namespace pakuma

QTEST_MAIN(pakuma::MainWindowTest)
#include "main_window_test.moc"
