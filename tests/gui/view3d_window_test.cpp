// The window's 3D View dock and View, True Perspective: what the user
// switches and moves, and what the preview and a saved picture show.
#include "app/panel_layout.h"
#include "app/trackbar.h"
#include "app/view3d_panel.h"
#include "dialogs/dialog_units.h"
#include "platform/codecs/image_loader.h"
#include "tests/gui/app_fixture.h"
#include "tests/gui/slider_geometry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;
using test::HandleCentre;

const QString kRefused =
    QStringLiteral("Can't support this file format. Please select a file with format of BMP, JPG, PNG, GIF, WEBP or TIF.");
const QRgb kTopColour = qRgb(0, 255, 0);

// Faces with stripes across and down, so that a picture mapped in
// perspective differs from one stretched column by column.
QString WriteStriped(const AppFixture& f, const QString& name, QColor colour)
{
    QImage image(64, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, ((x / 4 + y / 4) % 2) ? colour.rgb() : qRgb(250, 250, 120));
    const QString path = f.FilePath(name);
    image.save(path);
    return path;
}

QString WriteSolid(const AppFixture& f, const QString& name, QRgb colour)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = f.FilePath(name);
    image.save(path);
    return path;
}

void SetStripedFaces(AppFixture& f)
{
    f.Frame().SetImagePathsForTesting(WriteStriped(f, QStringLiteral("spine.png"), Qt::darkBlue),
                                      WriteStriped(f, QStringLiteral("front.png"), Qt::darkRed));
    f.Frame().WaitForIdle();
}

QImage Preview(AppFixture& f) { return f.Frame().Renderer().Canvas().Image().copy(); }

bool Holds(const QImage& image, QRgb colour)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// The shadow's noise goes on from render to render; without it a picture
// drawn again with the same settings is the same.
void ShadowOff(AppFixture& f)
{
    f.Frame().Panel().Check(id::kUseShadow)->click();
    f.Frame().WaitForIdle();
}

// The start's own "Please set images first!" is not the test's concern.
void SetFacesQuietly(AppFixture& f)
{
    f.SetFaces();
    f.Frame().WaitForIdle();
    f.seam.messages.clear();
    f.seam.details.clear();
}

// A clearly green pixel: the top's colour, lit or shaded a little.
bool HoldsGreen(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            if (qGreen(p) > 2 * qRed(p) + 60 && qGreen(p) > 2 * qBlue(p) + 60)
                return true;
        }
    return false;
}

void SwitchView3D(AppFixture& f)
{
    f.Frame().View3DControls().Switch()->click();
    f.Frame().WaitForIdle();
}

CTrackbar* Slider(AppFixture& f, View3DSliderId slider) { return f.Frame().View3DControls().Trackbar(slider); }

// Presses a key on a slider and lets it go, as the user does.
void Key(AppFixture& f, View3DSliderId slider, Qt::Key key)
{
    QTest::keyClick(Slider(f, slider), key);
    f.Frame().WaitForIdle();
}

} // namespace

class View3DWindowTest : public QObject {
    Q_OBJECT
private slots:
    void switchDisablesTheClassicShapeSliders_data();
    void switchDisablesTheClassicShapeSliders();
    void dockLeavesThePanelAsItWas();
    void turnRedrawsThePreview();
    void draggedTurnRedrawsBeforeTheRelease();
    void slidersShowTheirValues_data();
    void slidersShowTheirValues();
    void topIsSetThroughTheDialog();
    void topThatCannotBeReadIsNamed();
    void truePerspectiveDrawsPreviewAndSave();
    void newControlsAreNamedForAssistiveTools();
    void presetsKeepThe3DView();
    void classicPresetsHoldNoViewKeys();
    void presetViewThatCannotBeUsedIsNamed();
};

void View3DWindowTest::switchDisablesTheClassicShapeSliders_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("enabledIn3D");
    QTest::newRow("total height") << 1005 << true;
    QTest::newRow("left percentage") << 1007 << false;
    QTest::newRow("right percentage") << 1009 << false;
    QTest::newRow("left width") << 1015 << false;
    QTest::newRow("right width") << 1017 << false;
    QTest::newRow("shadow length") << 1020 << true;
    QTest::newRow("shadow angle") << 1022 << true;
    QTest::newRow("reflection intensity") << 1036 << true;
}

void View3DWindowTest::switchDisablesTheClassicShapeSliders()
{
    QFETCH(int, control);
    QFETCH(bool, enabledIn3D);
    AppFixture f;
    CTrackbar* trackbar = f.Frame().Panel().Trackbar(control);
    QVERIFY(trackbar->isEnabled());
    SwitchView3D(f);
    QVERIFY(f.Frame().View3DOn());
    QCOMPARE(trackbar->isEnabled(), enabledIn3D);
    SwitchView3D(f);
    QVERIFY(!f.Frame().View3DOn());
    QVERIFY(trackbar->isEnabled());
}

// The dock sits below the settings panel; the panel and its controls keep
// their places in the window.
void View3DWindowTest::dockLeavesThePanelAsItWas()
{
    AppFixture f;
    const QWidget* panel = &f.Frame().Panel();
    const QWidget* dock = &f.Frame().View3DControls();
    const QPoint panelAt = panel->mapTo(&f.Frame(), QPoint(0, 0));
    QCOMPARE(panelAt.x(), 0);
    QVERIFY2(dock->mapTo(&f.Frame(), QPoint(0, 0)).y() >= panelAt.y() + panel->height(),
             qPrintable(QStringLiteral("panel at %1,%2 %3x%4, dock at %5").arg(panelAt.x()).arg(panelAt.y()).arg(panel->width()).arg(panel->height()).arg(dock->mapTo(&f.Frame(), QPoint(0, 0)).y())));
    QCOMPARE(panel->size(), DialogUnits(panel->font()).Size(kPanelWidthDu, kPanelHeightDu));
}

void View3DWindowTest::turnRedrawsThePreview()
{
    AppFixture f;
    SetFacesQuietly(f);
    ShadowOff(f);
    const QImage classic = Preview(f);
    SwitchView3D(f);
    QCOMPARE(f.seam.messages, QStringList());
    const QImage turned30 = Preview(f);
    QVERIFY(turned30 != classic);
    QCOMPARE(f.Frame().Renderer().View3D()->turn, 30.0);
    Key(f, kTurnSlider, Qt::Key_PageUp); // a fifth of the range further
    QCOMPARE(f.Frame().View3D().turn, 48.0);
    QCOMPARE(f.Frame().Renderer().View3D()->turn, 48.0);
    QVERIFY(Preview(f) != turned30);
    // Switched off, the classic box comes back as it was.
    SwitchView3D(f);
    QVERIFY(!f.Frame().Renderer().View3D());
    QCOMPARE(Preview(f), classic);
}

void View3DWindowTest::draggedTurnRedrawsBeforeTheRelease()
{
    AppFixture f;
    f.Frame().LivePreviewAction()->setChecked(true);
    f.SetFaces();
    SwitchView3D(f);
    const QImage before = Preview(f);
    CTrackbar* turn = Slider(f, kTurnSlider);
    const QPoint from = HandleCentre(turn);
    QTest::mousePress(turn, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(turn, from + QPoint(8 * step, 0));
    const QImage held = Preview(f);
    QVERIFY(held != before);                          // drawn while held
    QCOMPARE(f.Frame().View3D().turn, 30.0);          // the setting waits for the release
    const double heldTurn = f.Frame().Renderer().View3D()->turn;
    QVERIFY(heldTurn > 30); // the picture's turn does not
    QTest::mouseRelease(turn, Qt::LeftButton, {}, from + QPoint(32, 0));
    f.Frame().WaitForIdle();
    QCOMPARE(heldTurn, double(turn->value())); // held at the newest position
    QCOMPARE(f.Frame().View3D().turn, double(turn->value()));
    QCOMPARE(f.Frame().Renderer().View3D()->turn, double(turn->value()));
}

void View3DWindowTest::slidersShowTheirValues_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<QString>("atEnd"); // after End
    QTest::addColumn<double>("setting");
    QTest::newRow("turn") << int(kTurnSlider) << QStringLiteral("30\u00B0") << QStringLiteral("90\u00B0") << 90.0;
    QTest::newRow("tilt") << int(kTiltSlider) << QStringLiteral("15\u00B0") << QStringLiteral("60\u00B0") << 60.0;
    QTest::newRow("distance") << int(kDistanceSlider) << QStringLiteral("4.0") << QStringLiteral("20.0") << 20.0;
    QTest::newRow("shading") << int(kShadingSlider) << QStringLiteral("0 %") << QStringLiteral("100 %") << 100.0;
}

void View3DWindowTest::slidersShowTheirValues()
{
    QFETCH(int, slider);
    QFETCH(QString, atStart);
    QFETCH(QString, atEnd);
    QFETCH(double, setting);
    AppFixture f;
    const auto which = static_cast<View3DSliderId>(slider);
    QCOMPARE(f.Frame().View3DControls().Value(which)->text(), atStart);
    Key(f, which, Qt::Key_End);
    QCOMPARE(f.Frame().View3DControls().Value(which)->text(), atEnd);
    QCOMPARE(kView3DSliders.at(which).Get(f.Frame().View3D()), setting);
    // Off, a move is kept for later and draws nothing.
    QVERIFY(!f.Frame().Renderer().View3D());
}

void View3DWindowTest::topIsSetThroughTheDialog()
{
    AppFixture f;
    SetFacesQuietly(f);
    SwitchView3D(f);
    QVERIFY(!Holds(Preview(f), kTopColour));
    const QString top = WriteSolid(f, QStringLiteral("top.png"), kTopColour);
    // Files changed only just now are decoded at every render; these settle first.
    QTest::qWait(2100);
    QFile notes(f.FilePath(QStringLiteral("top.jpeg")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("no picture in here\n");
    notes.close();
    f.seam.fileAnswers = {notes.fileName(), top};
    f.Frame().View3DControls().SetTopButton()->click();
    f.Frame().WaitForIdle();
    QCOMPARE(f.seam.messages, QStringList{kRefused}); // the same gate as the other faces: by content
    QCOMPARE(f.Frame().TopImage(), top);
    QCOMPARE(f.Frame().Renderer().View3D()->topImage, top);
    QVERIFY(!f.Frame().View3DControls().TopThumbnail()->pixmap().isNull());
    QVERIFY(Holds(Preview(f), kTopColour)); // tilted 15 degrees, the top shows
    // Later renders take the top from the cache.
    const int decodes = f.Frame().FaceCache().Decodes();
    Key(f, kTurnSlider, Qt::Key_PageUp);
    QVERIFY(Holds(Preview(f), kTopColour));
    QCOMPARE(f.Frame().FaceCache().Decodes(), decodes);
    // Seen from below the top's height, the top is out of sight.
    for (int i = 0; i < 3; ++i)
        Key(f, kTiltSlider, Qt::Key_PageDown);
    QVERIFY(f.Frame().View3D().tilt < 0);
    QVERIFY(!Holds(Preview(f), kTopColour));
    // A cancelled dialog keeps the top.
    f.seam.fileAnswers = {QString()};
    f.Frame().View3DControls().SetTopButton()->click();
    f.Frame().WaitForIdle();
    QCOMPARE(f.Frame().TopImage(), top);
    QCOMPARE(f.seam.messages.size(), 1);
}

void View3DWindowTest::topThatCannotBeReadIsNamed()
{
    AppFixture f;
    SetFacesQuietly(f);
    SwitchView3D(f);
    const QString broken = f.FilePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1A\nnot the rest of a picture"); // a PNG by its content, but damaged
    file.close();
    f.seam.fileAnswers = {broken};
    f.Frame().View3DControls().SetTopButton()->click();
    f.Frame().WaitForIdle();
    QCOMPARE(f.seam.messages, QStringList{QStringLiteral("Can't load the top image!")});
    QVERIFY(f.seam.details.first().startsWith(broken));
    // The box is still drawn, its top carried on from the front.
    QVERIFY(!f.Frame().Renderer().GetSize().isEmpty());
}

void View3DWindowTest::truePerspectiveDrawsPreviewAndSave()
{
    AppFixture f;
    QAction* perspective = f.Frame().TruePerspectiveAction();
    QVERIFY(perspective->isCheckable());
    QVERIFY(!perspective->isChecked());
    QCOMPARE(perspective->text(), QStringLiteral("True &Perspective"));
    SetStripedFaces(f);
    ShadowOff(f);
    const QImage flat = Preview(f);
    perspective->trigger();
    QVERIFY(f.Frame().Renderer().Options().perspective);
    const QImage mapped = Preview(f);
    QVERIFY(mapped != flat);
    QCOMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290)); // the same outlines
    f.seam.fileAnswers = {f.FilePath(QStringLiteral("box.png"))};
    f.Frame().Panel().Button(id::kSaveImage)->click();
    f.Frame().WaitForIdle();
    const BoxLayout l = f.Frame().Renderer().Layout();
    QCOMPARE(LoadImage(f.FilePath(QStringLiteral("box.png"))).ToQImage().convertToFormat(QImage::Format_RGB32),
             mapped.copy(int(l.cX), int(l.cY), 164, 290).convertToFormat(QImage::Format_RGB32));
    perspective->trigger();
    QCOMPARE(Preview(f), flat);
}

void View3DWindowTest::newControlsAreNamedForAssistiveTools()
{
    AppFixture f;
    View3DPanel& panel = f.Frame().View3DControls();
    QCOMPARE(panel.Switch()->text(), QStringLiteral("3D View"));
    QVERIFY(!panel.Switch()->toolTip().isEmpty());
    for (int i = 0; i < kView3DSliderCount; ++i) {
        const auto which = static_cast<View3DSliderId>(i);
        QCOMPARE(panel.Trackbar(which)->accessibleName(), QString::fromLatin1(kView3DSliders.at(which).label));
        QVERIFY(!panel.Trackbar(which)->toolTip().isEmpty());
    }
    QCOMPARE(panel.SetTopButton()->text(), QStringLiteral("Set"));
    QVERIFY(!panel.SetTopButton()->accessibleName().isEmpty());
    QVERIFY(!panel.SetTopButton()->toolTip().isEmpty());
    QVERIFY(!f.Frame().TruePerspectiveAction()->statusTip().isEmpty());
}

// Save as New Preset with the 3D view on keeps the camera and the top;
// applying the preset brings them back after "default" took them away.
void View3DWindowTest::presetsKeepThe3DView()
{
    AppFixture f;
    SetFacesQuietly(f);
    SwitchView3D(f);
    const QString top = WriteSolid(f, QStringLiteral("top.png"), kTopColour);
    f.seam.fileAnswers = {top};
    f.Frame().View3DControls().SetTopButton()->click();
    f.Frame().WaitForIdle();
    Key(f, kTurnSlider, Qt::Key_PageUp);
    Key(f, kShadingSlider, Qt::Key_PageUp);
    f.seam.nameAnswers = {QStringLiteral("Turned")};
    f.Frame().Panel().Button(id::kSaveAsNewPreset)->click();
    f.Frame().WaitForIdle();
    const QSettings file(f.PresetPath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Turned/view")).toString(), QStringLiteral("3d"));
    QCOMPARE(file.value(QStringLiteral("Turned/turn")).toString(), QStringLiteral("48"));
    QCOMPARE(file.value(QStringLiteral("Turned/shading")).toString(), QStringLiteral("20"));
    QComboBox* list = f.Frame().Panel().PresetList();
    list->setCurrentIndex(0); // "default": the classic view
    f.Frame().Panel().Button(id::kApplyPreset)->click();
    f.Frame().WaitForIdle();
    QVERIFY(!f.Frame().View3DOn());
    QVERIFY(!f.Frame().View3DControls().Switch()->isChecked());
    QVERIFY(!f.Frame().Renderer().View3D());
    QVERIFY(f.Frame().Panel().Trackbar(1007)->isEnabled());
    list->setCurrentIndex(list->findText(QStringLiteral("Turned")));
    f.Frame().Panel().Button(id::kApplyPreset)->click();
    f.Frame().WaitForIdle();
    QVERIFY(f.Frame().View3DControls().Switch()->isChecked());
    QVERIFY(!f.Frame().Panel().Trackbar(1007)->isEnabled());
    QCOMPARE(f.Frame().Renderer().View3D()->turn, 48.0);
    QCOMPARE(f.Frame().Renderer().View3D()->shading, 20);
    QCOMPARE(f.Frame().Renderer().View3D()->topImage, top);
    QCOMPARE(f.Frame().View3DControls().Value(kTurnSlider)->text(), QStringLiteral("48\u00B0"));
    QVERIFY(HoldsGreen(Preview(f))); // the top, shaded
    // The next start takes the preset marked current, 3D view and all.
    f.Stop();
    AppFixture again(f);
    QVERIFY(again.Frame().View3DOn());
    QCOMPARE(again.Frame().TopImage(), top);
    QVERIFY(!again.Frame().View3DControls().TopThumbnail()->pixmap().isNull());
}

void View3DWindowTest::classicPresetsHoldNoViewKeys()
{
    AppFixture f;
    Key(f, kTurnSlider, Qt::Key_PageUp); // moved, but the 3D view is off
    f.seam.nameAnswers = {QStringLiteral("Flat")};
    f.Frame().Panel().Button(id::kSaveAsNewPreset)->click();
    f.Frame().WaitForIdle();
    const QSettings file(f.PresetPath(), QSettings::IniFormat);
    QCOMPARE(file.childGroups(), QStringList{QStringLiteral("Flat")});
    QSettings section(f.PresetPath(), QSettings::IniFormat);
    section.beginGroup(QStringLiteral("Flat"));
    QCOMPARE(section.childKeys(), QStringList({QStringLiteral("current"), QStringLiteral("data")}));
}

void View3DWindowTest::presetViewThatCannotBeUsedIsNamed()
{
    AppFixture f("[Steep]\r\ncurrent=true\r\ndata=250\r\nview=3d\r\nturn=120\r\n", true);
    QCOMPARE(f.seam.messages.size(), 2); // then "Please set images first!"
    QVERIFY(f.seam.messages.first().startsWith(QStringLiteral("Can't show the preset \"Steep\" in 3D!\n")));
    QVERIFY(f.seam.messages.first().contains(QStringLiteral("turn")));
    QVERIFY(!f.Frame().View3DOn());
    QCOMPARE(f.Frame().Params().totalHeight, 250); // the rest of the preset is taken
}

} // namespace pakuma

QTEST_MAIN(pakuma::View3DWindowTest)
#include "view3d_window_test.moc"
