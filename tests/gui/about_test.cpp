/*
 * Tests the hyperlink widget and the About dialog with Qt Test. The tests cover link colour by
 * state and its contrast on light and dark backgrounds, hover ending when the pointer leaves,
 * fitting the widget to its text, open-failure messages, which mouse gestures and keys open a
 * link, and the dialog's texts, size, tab stops and menu entry. LinkFixture puts an attached link
 * on a shown window and installs lambdas as the link opener and the pointer source, so every open
 * is recorded, its result can be scripted, and the test decides where the link believes the cursor
 * is. Its destructor installs empty functions again, so no lambda pointing into a destroyed
 * fixture stays in use. Shown error texts are read back from the RecordingSeam's messages list.
 */
#include "about/about_dialog.h"
#include "about/link_opener.h"
#include "dialogs/dialog_units.h"
#include "tests/gui/app_fixture.h"
#include "pakuma_version.h"

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace pakuma {
namespace {

// Every open-failure message starts with this text, so the tests compare whole messages as this
// prefix followed by the text for the code.
const QString kPrefix = QStringLiteral("Unable to open hyperlink:\n\n");

// A link on a plain window, attached, with scripted open results.
struct LinkFixture {
    // Either argument may be empty, which textAndTargetStandInForEachOther uses to check how text
    // and target fill in for each other.
    explicit LinkFixture(const QString& text = QStringLiteral("example.test"), const QString& target = QStringLiteral("http://example.test/"))
        : link(new CHyperLink(text, &window))
    {
        window.resize(300, 100);
        link->setGeometry(10, 10, 200, 20);
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        link->SetTarget(target);
        link->Attach();
        window.show();
        // Records each target and returns the next scripted result, or 42 when none is queued. The
        // link treats 42 as opened, as the visited state after a plain Click in
        // colourFollowsHoverAndClicks shows.
        SetLinkOpener([this](const QString& t) {
            opened << t;
            const int r = results.isEmpty() ? 42 : results.takeFirst();
            return r;
        });
        // The link asks this source for the cursor position, so moving only `pointer`, with no
        // mouse event, is enough to end hover.
        CHyperLink::SetPointerSource([this] { return pointer; });
    }
    ~LinkFixture()
    {
        SetLinkOpener({});
        CHyperLink::SetPointerSource({});
    }
    // Sets the reported pointer and sends a real move, so the move event and the pointer query
    // agree that the cursor is over the link.
    void Enter()
    {
        pointer = link->mapToGlobal(QPoint(2, 2));
        QTest::mouseMove(link, QPoint(2, 2));
    }
    void Click() { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2)); }

    // Declared first, so it is built before the window and link and destroyed after them.
    test::RecordingSeam seam;
    QWidget window;
    // Owned by the window as its Qt parent, so it is never deleted here.
    CHyperLink* link;
    QList<int> results;
    QStringList opened;
    // Starts far outside any widget, so the link does not count as hovered until Enter moves it.
    QPoint pointer{-1000, -1000};
};

} // namespace

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void colourFollowsHoverAndClicks();
    void coloursReadOnTheBackground_data();
    void coloursReadOnTheBackground();
    void hoverEndsWhenThePointerLeaves();
    void textAndTargetStandInForEachOther();
    void fitsToText_data();
    void fitsToText();
    void errorTexts_data();
    void errorTexts();
    void opensOncePerLeftClick_data();
    void opensOncePerLeftClick();
    void keyboardReachesAndOpensLinks_data();
    void keyboardReachesAndOpensLinks();
    void aboutBox();
    void helpMenuOpensTheAboutBox();
};

// Contrast of two colours as the web's accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b)
{
    // Turns a 0–1 sRGB channel into linear light, with a straight segment below 0.04045 and a
    // power curve above it.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    auto luminance = [&](const QColor& c) {
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    // The ratio runs from 1 to 21. For white on black, (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

void AboutTest::coloursReadOnTheBackground_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("ownColours"); // the link's own blue and purple
    // Rows with lightness at or above 128 count as light in the test, for example 239 here. The
    // rows at 45 and 0 count as dark.
    QTest::newRow("light theme") << QColor(239, 239, 239) << true;
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("dark theme") << QColor(45, 45, 45) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
}

// On a light background the link keeps its own colours; on a dark one,
// where dark blue and purple would not read, it takes the theme's link
// colours; its red under the pointer reads on both. Every state reads.
void AboutTest::coloursReadOnTheBackground()
{
    QFETCH(QColor, background);
    QFETCH(bool, ownColours);
    LinkFixture f;
    QPalette palette = f.link->palette();
    palette.setColor(QPalette::Button, background);
    const bool dark = background.lightness() < 128;
    // Gives the palette light-theme or dark-theme link colours to match the background, so the
    // dark rows can check that the link takes these colours.
    palette.setColor(QPalette::Link, dark ? QColor(138, 180, 248) : QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, dark ? QColor(197, 138, 249) : QColor(255, 0, 255));
    f.link->setPalette(palette);
    const auto own = [](ColorRef c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); };

    const QColor unvisited = f.link->PaintedColour();
    QCOMPARE(unvisited, ownColours ? own(0x00EE0000) : palette.color(QPalette::Link));
    f.Enter();
    const QColor hover = f.link->PaintedColour();
    QCOMPARE(hover, own(0x000000FF));
    f.Click();
    // Both the mouse event and the pointer source move away. QTRY_VERIFY then polls until the link
    // notices that hover has ended.
    QTest::mouseMove(f.link, QPoint(-50, -50));
    f.pointer = QPoint(-1000, -1000);
    QTRY_VERIFY(!f.link->IsHovering());
    QVERIFY(f.link->IsVisited());
    const QColor visited = f.link->PaintedColour();
    QCOMPARE(visited, ownColours ? own(0x008B1A55) : palette.color(QPalette::LinkVisited));
    // Each of the three painted states must reach a ratio of at least 3 against the background.
    for (const QColor& c : {unvisited, hover, visited})
        QVERIFY2(ContrastRatio(c, background) >= 3, qPrintable(c.name() + QStringLiteral(" on ") + background.name()));
}

void AboutTest::colourFollowsHoverAndClicks()
{
    LinkFixture f;
    QCOMPARE(f.link->TextColour(), ColorRef{0x00EE0000});
    f.Enter();
    QVERIFY(f.link->IsHovering());
    QVERIFY(f.link->font().underline());
    QCOMPARE(f.link->TextColour(), ColorRef{0x000000FF});
    f.Click(); // opens
    QCOMPARE(f.opened, QStringList{QStringLiteral("http://example.test/")});
    QVERIFY(f.link->IsVisited());
    // After a successful open the visited colour shows at once, even though the pointer still
    // rests on the link.
    QCOMPARE(f.link->TextColour(), ColorRef{0x008B1A55}); // though the pointer still rests on it
    QTest::mouseMove(f.link, QPoint(3, 3));
    // A further move over the visited link brings back the hover colour.
    QCOMPARE(f.link->TextColour(), ColorRef{0x000000FF});
    // The next two opens return 2 and then 31. Each failing click clears the visited state and
    // adds one message, and 2 yields the file-not-found text.
    f.results = {2, 31};
    f.Click(); // fails
    QVERIFY(!f.link->IsVisited());
    QCOMPARE(f.link->TextColour(), ColorRef{0x00EE0000});
    QCOMPARE(f.seam.messages, QStringList{kPrefix + QStringLiteral("The specified file was not found.")});
    f.Click(); // fails again
    QCOMPARE(f.link->TextColour(), ColorRef{0x00EE0000});
    QCOMPARE(f.seam.messages.size(), 2);
}

void AboutTest::hoverEndsWhenThePointerLeaves()
{
    LinkFixture f;
    f.Enter();
    // While the pointer source still reports a point on the link, hover lasts across this wait.
    QTest::qWait(250);
    QVERIFY(f.link->IsHovering()); // still over it
    // Only the reported pointer moves, with no mouse event. Hover must still end within 400 ms, so
    // the link checks the pointer source on its own.
    f.pointer = f.link->mapToGlobal(QPoint(-20, -20));
    QElapsedTimer left;
    left.start();
    QTRY_VERIFY_WITH_TIMEOUT(!f.link->IsHovering(), 1000);
    QVERIFY(left.elapsed() < 400);
    QVERIFY(!f.link->font().underline());
}

void AboutTest::textAndTargetStandInForEachOther()
{
    // An empty text takes the target. An empty target takes the text, and the tooltip follows the
    // target, including one set later.
    LinkFixture noText(QString(), QStringLiteral("mailto:a@b.example"));
    QCOMPARE(noText.link->text(), QStringLiteral("mailto:a@b.example"));
    LinkFixture noTarget(QStringLiteral("shown.example"), QString());
    QCOMPARE(noTarget.link->Target(), QStringLiteral("shown.example"));
    QCOMPARE(noTarget.link->toolTip(), QStringLiteral("shown.example"));
    noTarget.link->SetTarget(QStringLiteral("http://later.example/"));
    QCOMPARE(noTarget.link->toolTip(), QStringLiteral("http://later.example/"));
}

void AboutTest::fitsToText_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("edge"); // which edge stays
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignTop) << "left";
    QTest::newRow("centred") << int(Qt::AlignHCenter | Qt::AlignTop) << "centre";
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignTop) << "right";
}

void AboutTest::fitsToText()
{
    QFETCH(int, alignment);
    QFETCH(QString, edge);
    QWidget window;
    auto* link = new CHyperLink(QStringLiteral("fit me"), &window);
    // Starts 200 wide at x = 20. Attach shrinks the widget to the text and keeps the edge chosen
    // by the alignment.
    link->setGeometry(20, 10, 200, 30);
    link->setAlignment(Qt::Alignment(alignment));
    link->Attach();
    QFont underlined = link->font();
    underlined.setUnderline(true);
    // Measured with underline on, since the link's font is underlined while hovered.
    const QSize text = QFontMetrics(underlined).size(Qt::TextSingleLine, QStringLiteral("fit me"));
    QCOMPARE(link->width(), text.width());
    QCOMPARE(link->height(), text.height());
    QCOMPARE(link->y(), 10);
    if (edge == u"left")
        QCOMPARE(link->x(), 20);
    else if (edge == u"right")
        QCOMPARE(link->x() + link->width(), 220);
    else
        QCOMPARE(link->x(), 20 + (200 - text.width()) / 2);
}

void AboutTest::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "The operating system is out\nof memory or resources.";
    // Codes without a text of their own, negative ones included, print their number inside this
    // fallback text.
    QTest::newRow("1") << 1 << "Unknown Error (1) occurred.";
    QTest::newRow("26") << 26 << "A sharing violation occurred. ";
    QTest::newRow("31") << 31 << "There is no application associated\nwith the given filename extension.";
    QTest::newRow("32") << 32 << "The specified dynamic-link library was not found.";
    QTest::newRow("negative") << -7 << "Unknown Error (-7) occurred.";
}

void AboutTest::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    test::RecordingSeam seam;
    // A null parent still produces a message, recorded by the seam.
    CHyperLink::ShowOpenError(nullptr, code);
    QCOMPARE(seam.messages, QStringList{kPrefix + text});
}

void AboutTest::aboutBox()
{
    CAboutDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Pakuma"));
    // The size is given in dialog units converted with the dialog's own font.
    QCOMPARE(dialog.size(), DialogUnits(dialog.font()).Size(235, 98));
    struct Expected { CHyperLink* link; int id; const char* shown; QString target; };
    for (const Expected& e : {Expected{dialog.m_linkWeb, 1031, "http://www.pakuma.example/", CAboutDlg::kWebTarget},
                              Expected{dialog.m_linkSupport, 1032, "support@pakuma.example", CAboutDlg::kSupportTarget},
                              Expected{dialog.m_linkSales, 1033, "sales@pakuma.example", CAboutDlg::kSalesTarget}}) {
        // Each link's object name is "control" followed by its id, e.g. control1031.
        QCOMPARE(e.link->objectName(), QStringLiteral("control%1").arg(e.id));
        QCOMPARE(e.link->text(), QString::fromLatin1(e.shown));
        QCOMPARE(e.link->Target(), e.target);
        QCOMPARE(e.link->toolTip(), e.target);
        QFont underlined = e.link->font();
        underlined.setUnderline(true);
        QCOMPARE(e.link->width(), QFontMetrics(underlined).size(Qt::TextSingleLine, e.link->text()).width());
    }
    // The support and sales links share a left edge.
    QCOMPARE(dialog.m_linkSupport->x(), dialog.m_linkSales->x());
    QStringList tabStops;
    // Tab stops are collected in findChildren order. The expected list holds the button first and
    // then the three links.
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            tabStops << w->metaObject()->className();
    QCOMPARE(tabStops, QStringList({QStringLiteral("QPushButton"), QStringLiteral("pakuma::CHyperLink"),
                                    QStringLiteral("pakuma::CHyperLink"), QStringLiteral("pakuma::CHyperLink")}));
    QStringList shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        shown << label->text();
    // One label must show the version string built into the program.
    QVERIFY(shown.contains(QStringLiteral("Pakuma Version ") + QStringLiteral(PAKUMA_VERSION)));
}

void AboutTest::opensOncePerLeftClick_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("opens");
    QTest::newRow("left click") << "click" << 1;
    QTest::newRow("double-click") << "double" << 1;
    QTest::newRow("right click") << "right" << 0;
    QTest::newRow("middle click") << "middle" << 0;
    QTest::newRow("pressed on, released off the link") << "off" << 0;
    QTest::newRow("pressed off, released on the link") << "onto" << 0;
}

void AboutTest::opensOncePerLeftClick()
{
    QFETCH(QString, gesture);
    QFETCH(int, opens);
    LinkFixture f;
    // The off point is 30 px beyond the link's right edge.
    const QPoint on(2, 2), off(f.link->width() + 30, 2);
    if (gesture == u"click") {
        f.Click();
    } else if (gesture == u"double") {
        // A double-click reaches a widget as press, release, double-click, release.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // No button is held once it has been released.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(on), f.link->mapToGlobal(QPointF(on)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(f.link, &event);
        }
    } else if (gesture == u"right" || gesture == u"middle") {
        QTest::mouseClick(f.link, gesture == u"right" ? Qt::RightButton : Qt::MiddleButton, {}, on);
    } else if (gesture == u"off") {
        QTest::mousePress(f.link, Qt::LeftButton, {}, on);
        QTest::mouseRelease(f.link, Qt::LeftButton, {}, off);
    } else {
        // A release with no press before it on the link must not open.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(on), f.link->mapToGlobal(QPointF(on)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.link, &release);
    }
    QCOMPARE(f.opened.size(), opens);
}

void AboutTest::keyboardReachesAndOpensLinks_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opens");
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("enter") << int(Qt::Key_Return) << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("other key") << int(Qt::Key_A) << 0;
}

void AboutTest::keyboardReachesAndOpensLinks()
{
    QFETCH(int, key);
    QFETCH(int, opens);
    test::RecordingSeam seam;
    QStringList opened;
    SetLinkOpener([&opened](const QString& target) {
        opened << target;
        // The keyboard test's opener also returns 42, so successful opens raise no message.
        return 42;
    });
    CAboutDlg dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The button starts with focus, and two Tabs from there land on the support link.
    QVERIFY(dialog.findChild<QPushButton*>()->hasFocus());
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QTest::keyClick(&dialog, Qt::Key_Tab);
    QVERIFY(dialog.m_linkSupport->hasFocus());
    QTest::keyClick(dialog.m_linkSupport, Qt::Key(key));
    // Installs an empty opener again before the asserts, so the lambda that refers to the local
    // list is not left installed when the test ends.
    SetLinkOpener({});
    QCOMPARE(opened.size(), opens);
    if (opens)
        QCOMPARE(opened.first(), CAboutDlg::kSupportTarget);
    // Enter on a focused link opens it without closing the dialog.
    QVERIFY(dialog.isVisible()); // Enter on a link is not the dialog's OK
}

void AboutTest::helpMenuOpensTheAboutBox()
{
    test::AppFixture f;
    // The About action is taken as the first action in the third menu of the frame's menu bar.
    QAction* about = f.Frame().menuBar()->actions().at(2)->menu()->actions().at(0);
    QCOMPARE(about->text(), QStringLiteral("&About Pakuma..."));
    about->trigger();
    // The seam counts the About boxes requested.
    QCOMPARE(f.seam.aboutShown, 1);
    // F1, the usual key for help, opens it too.
    QApplication::setActiveWindow(&f.Frame());
    QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
    // Needs an active window, so that F1 reaches the frame's shortcut.
    QTest::keyClick(&f.Frame(), Qt::Key_F1);
    QCOMPARE(f.seam.aboutShown, 2);
}

} // namespace pakuma

QTEST_MAIN(pakuma::AboutTest)
#include "about_test.moc"
