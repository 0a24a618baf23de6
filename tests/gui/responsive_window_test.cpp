// The window while a face decodes off its thread: the decode of the front
// is held at a gate that the test opens, so nothing depends on timing.
#include "app/frame_controls.h"
#include "app/main_frame.h"
#include "app/pakuma_view.h"
#include "app/trackbar.h"
#include "platform/codecs/image_loader.h"
#include "tests/gui/recording_seam.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <thread>

namespace pakuma {
namespace {

class DecodeGate {
public:
    explicit DecodeGate(QString held)
        : m_held(std::move(held))
    {
    }
    FaceImageCache::Decoder Decoder()
    {
        return [this](const QString& path) {
            if (path == m_held) {
                m_entered.release();
                m_open.acquire();
                m_open.release(); // open stays open
            }
            return LoadImage(path);
        };
    }
    // A bound against a hang only, far above any decode here.
    bool Entered() { return m_entered.tryAcquire(1, 30000); }
    void Open() { m_open.release(); }

private:
    QString m_held;
    QSemaphore m_entered;
    QSemaphore m_open;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

bool Waiting(const QWidget* w) { return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor; }

// A window whose front face decodes only once the gate opens.
struct HeldWindow {
    HeldWindow()
        : spine(Write(QStringLiteral("spine.png"), Qt::darkBlue))
        , front(Write(QStringLiteral("front.png"), Qt::darkRed))
        , gate(front)
        , frame(std::make_unique<CMainFrame>(folder.path() + QLatin1Char('/'), gate.Decoder()))
    {
        frame->LoadFrame();
        frame->resize(900, 700);
        frame->show();
        frame->SetAsMainWindow();
        frame->WaitForIdle();
        seam.messages.clear(); // the start-up one
        frame->SetImagePathsForTesting(spine, front);
        frame->ReportViewSize(); // renders, and waits at the gate
    }
    QString Write(const QString& name, QColor colour)
    {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        return image.save(path) ? path : QString();
    }

    QTemporaryDir folder;
    test::RecordingSeam seam;
    QString spine;
    QString front;
    DecodeGate gate;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

class ResponsiveWindowTest : public QObject {
    Q_OBJECT
private slots:
    void answersWhileAFaceDecodes();
    void savingWaitsForTheRenderInHand();
    void closingWhileAFaceDecodes();
};

void ResponsiveWindowTest::answersWhileAFaceDecodes()
{
    HeldWindow w;
    CMainFrame& frame = *w.frame;
    QVERIFY(w.gate.Entered());
    // The wait cursor stands over the preview and the panel meanwhile.
    QVERIFY(Waiting(frame.View()));
    QVERIFY(Waiting(frame.findChild<QDockWidget*>()));
    // Timers fire, the preview repaints, a slider answers.
    bool fired = false;
    QTimer::singleShot(0, &frame, [&fired] { fired = true; });
    QTRY_VERIFY(fired);
    PaintCounter counter;
    frame.View()->installEventFilter(&counter);
    frame.View()->update();
    QTRY_VERIFY(counter.paints > 0);
    QTest::keyClick(frame.Panel().Trackbar(1017), Qt::Key_Right); // right width 120 -> 121
    QCOMPARE(frame.Panel().Edit(1018)->text(), QStringLiteral("121"));
    QCOMPARE(frame.SizePane()->text(), QStringLiteral("0 x 0")); // nothing drawn yet
    QVERIFY(Waiting(frame.View()));

    w.gate.Open();
    frame.WaitForIdle();
    // The newest settings are shown; the cursor is back.
    QCOMPARE(frame.SizePane()->text(), QStringLiteral("165 x 290"));
    const BoxLayout l = frame.Renderer().Layout();
    QCOMPARE(QColor(frame.View()->grab().toImage().pixel(int(l.xF + 1), int(l.cY + 100))), QColor(Qt::darkRed));
    QVERIFY(!frame.View()->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!frame.findChild<QDockWidget*>()->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(w.seam.messages, QStringList());
}

void ResponsiveWindowTest::savingWaitsForTheRenderInHand()
{
    HeldWindow w;
    QVERIFY(w.gate.Entered());
    QTest::keyClick(w.frame->Panel().Trackbar(1017), Qt::Key_Right);
    // The gate can open only while Save waits: this test does not return to
    // the event loop before it.
    QTimer::singleShot(0, w.frame.get(), [&w] { w.gate.Open(); });
    const QString saved = w.folder.filePath(QStringLiteral("box.png"));
    w.seam.fileAnswers = {saved};
    w.frame->Panel().Button(id::kSaveImage)->click();
    QCOMPARE(LoadImage(saved).Width(), 165);
    QCOMPARE(w.seam.messages, QStringList());
}

void ResponsiveWindowTest::closingWhileAFaceDecodes()
{
    HeldWindow w;
    QVERIFY(w.gate.Entered());
    w.frame->close();
    // Opened from elsewhere while the window is being destroyed, which
    // waits for the render in hand; what it sends back goes nowhere.
    std::thread opener([&w] {
        QThread::msleep(100);
        w.gate.Open();
    });
    w.frame.reset();
    opener.join();
    QCoreApplication::processEvents();
    QCOMPARE(w.seam.messages, QStringList());
}

} // namespace pakuma

QTEST_MAIN(pakuma::ResponsiveWindowTest)
#include "responsive_window_test.moc"
