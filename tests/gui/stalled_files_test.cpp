// The window against files that never deliver: a FIFO or device named as
// a face, a preset file another program keeps locked, a read that does not
// end. Each is refused or waited for without holding the window, and the
// messages name the file and the reason.
#include "app/panel_layout.h"
#include "tests/gui/app_fixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

using test::AppFixture;

QString WriteFront(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("front.png"));
    QImage front(8, 8, QImage::Format_RGB32);
    front.fill(Qt::darkRed);
    front.save(path);
    return path;
}

QString MakeFifo(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

// Holds an exclusive lock on a file as another program would.
class HeldLock {
public:
    explicit HeldLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock() { Release(); }
    bool Held() const { return m_held; }
    void Release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_held = false;
};

// A decoder that does not return until released, as a read of a stalled
// network file does not.
class StalledDecoder {
public:
    Image Decode(const QString&)
    {
        std::unique_lock lock(m_mutex);
        m_started = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        return Image(LoadProblem::Unreadable);
    }
    bool WaitUntilStarted()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_started; });
    }
    void Release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    bool m_released = false;
};

} // namespace

class StalledFilesTest : public QObject {
    Q_OBJECT
private slots:
    void faceThatIsNoFileIsRefusedWithItsReason_data();
    void faceThatIsNoFileIsRefusedWithItsReason();
    void heldPresetLockCanBeCancelled();
    void heldPresetLockIsWaitedForWhileTheWindowRuns();
    void saveDuringAStalledReadCanBeCancelled();
    void closingEndsTheProgramWhateverAReadDoes();
};

void StalledFilesTest::faceThatIsNoFileIsRefusedWithItsReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("fifo") << "fifo" << "a FIFO, not a regular file";
    QTest::newRow("device") << "device" << "a device, not a regular file";
    QTest::newRow("damaged") << "damaged" << "damaged PNG data";
    QTest::newRow("missing") << "missing" << "file missing";
}

// As `pakuma spine.png front.png` with the spine one of these: the window
// comes up and says at once which file and why, instead of waiting for ever.
void StalledFilesTest::faceThatIsNoFileIsRefusedWithItsReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir faces;
    QString spine = faces.filePath(QStringLiteral("spine.png"));
    if (kind == u"fifo")
        spine = MakeFifo(faces, QStringLiteral("spine.png"));
    else if (kind == u"device")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), spine));
    else if (kind == u"damaged") {
        QFile file(spine);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\x89PNG\r\n\x1A\nshort") > 0);
    }
    QVERIFY(!spine.isEmpty());
    QElapsedTimer timer;
    timer.start();
    AppFixture f(QStringList{spine, WriteFront(faces)});
    QVERIFY(f.started);
    QVERIFY2(timer.elapsed() < 30000, "the window waited on the file");
    QCOMPARE(f.seam.messages, QStringList{QStringLiteral("Can't load the left image!")});
    QCOMPARE(f.seam.details, QStringList{spine + QLatin1Char('\n') + reason});
}

// A preset saved while another program holds the file: the window waits
// through the seam and, cancelled, saves nothing and says nothing.
void StalledFilesTest::heldPresetLockCanBeCancelled()
{
    AppFixture f;
    const QByteArray before = [&f] {
        QFile file(f.PresetPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
    }();
    HeldLock lock(f.PresetPath());
    QVERIFY(lock.Held());
    const int items = f.Frame().Panel().PresetList()->count();
    f.seam.cancelWaits = true;
    f.seam.nameAnswers = {QStringLiteral("Tall")};
    // The start-up's listing waited too, and asked for faces.
    const qsizetype waitsBefore = f.seam.waits.size();
    const QStringList messagesBefore = f.seam.messages;
    QElapsedTimer timer;
    timer.start();
    f.Frame().Panel().Button(id::kSaveAsNewPreset)->click();
    QVERIFY2(timer.elapsed() < 5000, "the cancelled wait held the window");
    QCOMPARE(f.seam.waits.size(), waitsBefore + 1);
    QCOMPARE(f.seam.waitsUnderWay.mid(waitsBefore), QList<bool>{true});
    QCOMPARE(f.seam.messages, messagesBefore);
    QCOMPARE(f.Frame().Panel().PresetList()->count(), items);
    lock.Release();
    QFile file(f.PresetPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// Waited for, the command runs once the other program lets go, and the
// window's own events ran meanwhile.
void StalledFilesTest::heldPresetLockIsWaitedForWhileTheWindowRuns()
{
    AppFixture f;
    HeldLock lock(f.PresetPath());
    QVERIFY(lock.Held());
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(10);
    QTimer::singleShot(300, [&lock] { lock.Release(); });
    f.seam.nameAnswers = {QStringLiteral("Tall")};
    const qsizetype waitsBefore = f.seam.waits.size();
    const QStringList messagesBefore = f.seam.messages;
    f.Frame().Panel().Button(id::kSaveAsNewPreset)->click();
    QCOMPARE(f.seam.waitsUnderWay.mid(waitsBefore), QList<bool>{true});
    QVERIFY2(ticks >= 5, "the window's events did not run while it waited");
    QCOMPARE(f.seam.messages, messagesBefore);
    QComboBox* list = f.Frame().Panel().PresetList();
    QCOMPARE(list->currentText(), QStringLiteral("Tall"));
    QFile file(f.PresetPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("[Tall]"));
}

// Save while a face's read does not return: the wait for the render can be
// cancelled, and the window answers again.
void StalledFilesTest::saveDuringAStalledReadCanBeCancelled()
{
    test::RecordingSeam seam;
    seam.cancelWaits = true;
    StalledDecoder decoder;
    QTemporaryDir dir;
    auto frame = std::make_unique<CMainFrame>(dir.path() + QLatin1Char('/'),
                                              [&decoder](const QString& path) { return decoder.Decode(path); });
    QVERIFY(frame->LoadFrame());
    frame->show();
    frame->SetAsMainWindow();
    frame->SetImagePathsForTesting(dir.filePath(QStringLiteral("a.png")), dir.filePath(QStringLiteral("b.png")));
    frame->ReportViewSize();
    QVERIFY(decoder.WaitUntilStarted());
    const int waitsBefore = int(seam.waits.size());
    frame->Panel().Button(id::kSaveImage)->click();
    QCOMPARE(seam.waits.mid(waitsBefore), QStringList{QStringLiteral("Reading the face images...")});
    QVERIFY(seam.fileRequests.empty());
    decoder.Release();
    frame->WaitForIdle();
    seam.cancelWaits = false;
    seam.fileAnswers = {dir.filePath(QStringLiteral("box.png"))};
    frame->Panel().Button(id::kSaveImage)->click();
    QCOMPARE(int(seam.fileRequests.size()), 1);
}

// A face whose read never returns: closing gives the read under a second,
// then ends the program without it.
void StalledFilesTest::closingEndsTheProgramWhateverAReadDoes()
{
    test::RecordingSeam seam;
    StalledDecoder decoder;
    QTemporaryDir dir;
    auto frame = std::make_unique<CMainFrame>(dir.path() + QLatin1Char('/'),
                                              [&decoder](const QString& path) { return decoder.Decode(path); });
    QVERIFY(frame->LoadFrame());
    frame->show();
    frame->SetAsMainWindow();
    frame->SetImagePathsForTesting(dir.filePath(QStringLiteral("a.png")), dir.filePath(QStringLiteral("b.png")));
    frame->ReportViewSize();
    QVERIFY(decoder.WaitUntilStarted());
    qint64 leftAfter = -1;
    QElapsedTimer timer;
    frame->SetLeaveWhenStuck([&] {
        leftAfter = timer.elapsed();
        decoder.Release(); // a real program ends here
    });
    frame->close();
    timer.start();
    frame.reset();
    QVERIFY2(leftAfter >= 0, "closing waited for the read to end");
    QVERIFY2(leftAfter < 1000, qPrintable(QString::number(leftAfter)));
}

} // namespace pakuma

QTEST_MAIN(pakuma::StalledFilesTest)
#include "stalled_files_test.moc"
