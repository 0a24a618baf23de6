// The window with a print-size cover: a slider release whose faces come
// from the cache against one that decodes the cover again, setting the
// cover (thumbnail and first render) against one full decode of it, and
// the 3D view's Turn dragged with Live Preview on.
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/panel_layout.h"
#include "app/thumbnail.h"
#include "app/trackbar.h"
#include "app/view3d_panel.h"
#include "bench/photo_like.h"
#include "platform/codecs/image_loader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

namespace pakuma {
namespace {

// Answers the window's dialogs at once: messages are dropped, a file
// dialog picks the next scripted file.
class QuietDialogs : public IModalSeam {
public:
    void ShowMessage(QWidget*, const QString&, const QString&) override {}
    std::optional<QString> AskFileName(QWidget*, const FileDialogRequest&) override { return nextFile; }
    std::optional<QString> AskPresetName(QWidget*, const QByteArrayList&) override { return std::nullopt; }
    void ShowAbout(QWidget*) override {}
    bool WaitFor(QWidget*, const QString&, const std::function<bool()>& finished) override
    {
        while (!finished())
            QThread::msleep(1);
        return true;
    }
    QString nextFile;
};

using bench::PhotoLike;

void SetModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(when, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(path));
}

// A 6000 x 9000 JPEG cover and its spine, written once per run and last
// changed an hour ago, and the window showing them.
struct Window {
    Window()
        : frame(dir.path() + QLatin1Char('/'))
    {
        SetModalSeam(&dialogs);
        cover = dir.filePath(QStringLiteral("cover.jpg"));
        spine = dir.filePath(QStringLiteral("spine.jpg"));
        if (!QImageWriter(cover).write(PhotoLike(6000, 9000)) || !QImageWriter(spine).write(PhotoLike(600, 9000)))
            qFatal("cannot write the covers");
        for (const QString& path : {cover, spine})
            SetModified(path, QDateTime::currentDateTime().addSecs(-3600));
        // Setting the times is itself a change of status that the cache
        // waits out before it trusts the files.
        QThread::msleep(2100);
        frame.LoadFrame();
        frame.resize(1000, 700);
        frame.show();
        frame.SetAsMainWindow();
        frame.SetImagePathsForTesting(spine, cover);
        frame.ReportViewSize();
        Settle();
    }
    ~Window() { SetModalSeam(nullptr); }

    // Until the window shows what was asked of it: renders and thumbnails
    // run off its thread.
    void Settle() { frame.WaitForIdle(); }

    // Moves the total height by one and lets go, as the user does.
    void ReleaseSlider()
    {
        CTrackbar* height = frame.Panel().Trackbar(1005);
        height->setValue(height->value() == 200 ? 201 : 200);
        emit height->released();
        Settle();
    }

    QTemporaryDir dir;
    QuietDialogs dialogs;
    QString cover;
    QString spine;
    CMainFrame frame;
};

std::unique_ptr<Window> g_window; // made at first use, gone before the application

Window& TheWindow()
{
    if (!g_window)
        g_window = std::make_unique<Window>();
    return *g_window;
}

// One release with the cover unchanged since it was cached, or just touched.
void BM_SliderRelease(benchmark::State& state, bool touched)
{
    Window& w = TheWindow();
    w.ReleaseSlider(); // the cover is in the cache from here on, unless touched
    const int decodes = w.frame.FaceCache().Decodes();
    for (auto _ : state) {
        if (touched) {
            state.PauseTiming();
            SetModified(w.cover, QDateTime::currentDateTime());
            state.ResumeTiming();
        }
        w.ReleaseSlider();
    }
    const int decoded = w.frame.FaceCache().Decodes() - decodes;
    if (decoded != (touched ? static_cast<int>(state.iterations()) : 0))
        state.SkipWithError("the cover was not decoded as often as expected");
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The cover chosen with the Set button: its thumbnail and the first render,
// until both are shown. Each round also decodes the cover once, untimed,
// so that the ratio to a full decode ("x_full_decode") is taken under the
// same load as the setting.
void BM_SetFace(benchmark::State& state)
{
    Window& w = TheWindow();
    w.dialogs.nextFile = w.cover;
    double setting = 0;
    double decoding = 0;
    const int decodes = w.frame.FaceCache().Decodes();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        w.frame.Panel().Button(id::kSetRight)->click();
        w.Settle();
        setting += Seconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(LoadImage(w.cover));
        decoding += Seconds(start);
        state.ResumeTiming();
    }
    state.counters["x_full_decode"] = setting / decoding;
    // The thumbnail is made from the render's decode, not from one of its own.
    if (w.frame.FaceCache().Decodes() - decodes != static_cast<int>(state.iterations()))
        state.SkipWithError("the cover was not decoded once per setting");
}

// The 3D view's Turn moved a degree at a time, each step until its
// picture is shown: the redraw from the cached cover, plus the trip to the
// render thread and back. range(0) = 1 in smooth mode; range(1) = 1 moves
// the thumb as a drag with Live Preview on does (which draws only while
// the last render took under 16 ms), 0 lets go of it at each step (which
// always draws). Compare with BM_SliderRelease/cached of the classic box.
void BM_TurnStep(benchmark::State& state)
{
    Window& w = TheWindow();
    w.ReleaseSlider(); // the cover is cached
    w.frame.SmoothEdgesAction()->setChecked(state.range(0) != 0);
    const bool drag = state.range(1) != 0;
    w.frame.LivePreviewAction()->setChecked(drag);
    View3DPanel& panel = w.frame.View3DControls();
    panel.Switch()->click();
    w.Settle();
    // One release first: the switch's render may have reduced the cover
    // afresh, and Live Preview follows only renders as quick as the last.
    CTrackbar* turn = panel.Trackbar(kTurnSlider);
    turn->setValue(31);
    emit turn->released();
    w.Settle();
    const int decodes = w.frame.FaceCache().Decodes();
    int position = 31;
    double renderMs = 0;
    for (auto _ : state) {
        position = position >= 60 ? 20 : position + 1;
        if (drag) {
            emit turn->sliderMoved(position);
        } else {
            turn->setValue(position);
            emit turn->released();
        }
        w.Settle();
        renderMs += static_cast<double>(w.frame.LastRenderMs());
    }
    state.counters["render_ms"] = renderMs / static_cast<double>(state.iterations());
    if (w.frame.Renderer().View3D()->turn != position)
        state.SkipWithError("the picture did not follow the thumb: the last render took 16 ms or more");
    if (w.frame.FaceCache().Decodes() != decodes)
        state.SkipWithError("the cover was decoded again while turning");
    panel.Switch()->click();
    w.frame.SmoothEdgesAction()->setChecked(false);
    w.frame.LivePreviewAction()->setChecked(false);
    w.Settle();
}

// The cover's thumbnail alone, decoded at its own size.
void BM_Thumbnail(benchmark::State& state)
{
    Window& w = TheWindow();
    const QSize box = w.frame.Panel().Picture(id::kRightThumb)->size();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadThumbnail(w.cover, box));
}

void BM_FullDecode(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadImage(w.cover));
}

BENCHMARK_CAPTURE(BM_SliderRelease, cached, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SliderRelease, decoding, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TurnStep)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SetFace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pakuma

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window remembers folders and view choices; keep them out of the
    // user's own settings.
    const QTemporaryDir profile;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pakuma::g_window.reset();
    return 0;
}
