// Render speed against the whole-image-stretch baseline, the cost of a
// full decode-render-save round against decoding and encoding alone, and
// renders with settings at the ends of their 32-bit range against an
// ordinary one.
#include "app/faces/cached_face_renderer.h"
#include "bench/photo_like.h"
#include "bench/whole_stretch_renderer.h"
#include "platform/codecs/image_loader.h"
#include "platform/codecs/image_saver.h"
#include "presets/preset_data.h"
#include "render/apply_params.h"

#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <map>

namespace pakuma {
namespace {

constexpr int kCanvasW = 1000;
constexpr int kCanvasH = 600;

// Front and spine JPEGs of one size, written once per run.
struct Inputs {
    QString front;
    QString spine;
};

using bench::PhotoLike;

const Inputs& InputsFor(int frontWidth)
{
    static QTemporaryDir dir;
    static std::map<int, Inputs> made;
    auto it = made.find(frontWidth);
    if (it != made.end())
        return it->second;
    const int height = frontWidth * 3 / 2;
    Inputs in{dir.filePath(QStringLiteral("front-%1.jpg").arg(frontWidth)),
              dir.filePath(QStringLiteral("spine-%1.jpg").arg(frontWidth))};
    QImageWriter(in.front).write(PhotoLike(frontWidth, height));
    QImageWriter(in.spine).write(PhotoLike(frontWidth / 10, height));
    return made.emplace(frontWidth, in).first->second;
}

// Serves images decoded once, on the first render, so that only the
// drawing is measured: at full size, or as the renderer asks for them (in
// smooth mode, JPEGs reduced while decoding as far as the faces allow).
// With `alternate`, renders take turns between two copies of each image,
// so that no render finds its faces averaged by the one before.
template <typename Base>
class PreDecoded : public Base {
public:
    explicit PreDecoded(bool asAsked = false, bool alternate = false)
        : m_asAsked(asAsked)
        , m_alternate(alternate)
    {
    }

protected:
    Image LoadFaceImage(const QString& path, QSize leastSize) const override
    {
        const bool front = path.contains(QStringLiteral("front"));
        if (front && m_alternate)
            m_turn ^= 1; // the front is asked for first
        Image* kept = front ? m_front : m_spine;
        if (kept[0].IsEmpty()) {
            kept[0] = LoadImage(path, {.leastSize = m_asAsked ? leastSize : QSize()});
            kept[1] = Image(kept[0].ToQImage().copy());
        }
        return kept[m_turn];
    }

private:
    bool m_asAsked;
    bool m_alternate;
    mutable int m_turn = 0;
    mutable Image m_front[2];
    mutable Image m_spine[2];
};

void Prepare(CBoxRenderer& renderer, const Inputs& in, bool smooth = false)
{
    ApplyParams(renderer, BoxParams{});
    renderer.SetRenderOptions({.smooth = smooth});
    renderer.SetImagePaths(in.spine, in.front);
    renderer.SetSize(kCanvasW, kCanvasH);
}

template <typename Renderer>
void RenderLoop(benchmark::State& state, Renderer& renderer)
{
    renderer.Render(); // decodes what PreDecoded serves
    for (auto _ : state) {
        renderer.Render();
        benchmark::DoNotOptimize(renderer.Canvas().Image().constBits());
    }
}

void BM_Render(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    PreDecoded<CBoxRenderer> renderer;
    Prepare(renderer, in);
    RenderLoop(state, renderer);
}

// Smooth mode averages every image pixel the faces show; compare with
// BM_Render of the same size. range(1) = 0 serves the faces at full size,
// 1 as smooth mode decodes them.
void BM_SmoothRender(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    PreDecoded<CBoxRenderer> renderer(state.range(1) != 0);
    Prepare(renderer, in, true);
    RenderLoop(state, renderer);
}

// The same, but every render averages its faces afresh, as the first render
// of a face (or any after its image or shape changed) does.
void BM_SmoothRenderFirst(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    PreDecoded<CBoxRenderer> renderer(state.range(1) != 0, true);
    Prepare(renderer, in, true);
    RenderLoop(state, renderer);
}

// The window in smooth mode while a slider that changes the faces' shape
// moves: its renderer holds the faces decoded at full size, and each
// render averages them afresh. Compare with BM_Render of the same size.
void BM_WindowSmoothDrag(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    FaceImageCache faces;
    faces.SetFaces(in.spine, in.front);
    CachedFaceRenderer renderer(faces);
    Prepare(renderer, in, true);
    renderer.Render(); // decodes the faces
    BoxParams params;
    for (auto _ : state) {
        params.totalHeight = params.totalHeight == 200 ? 201 : 200;
        ApplyParams(renderer, params);
        renderer.Render();
        benchmark::DoNotOptimize(renderer.Canvas().Image().constBits());
    }
}

// The box seen by a camera (turned 30, tilted 15 degrees, its top shown
// and shaded) on the canvas of BM_Render, at the same nearest-edge height;
// range(1) = 1 in smooth mode. Compare with BM_Render and BM_SmoothRender
// (range 0) of the same size.
void BM_View3D(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    PreDecoded<CBoxRenderer> renderer;
    Prepare(renderer, in, state.range(1) != 0);
    View3DSettings view;
    view.shading = 30;
    renderer.SetView3D(view);
    RenderLoop(state, renderer);
}

// The window's Turn drag: every render turns the box a degree further,
// from the faces decoded once, as the window's cache holds them.
void BM_View3DTurnDrag(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    PreDecoded<CBoxRenderer> renderer;
    Prepare(renderer, in, state.range(1) != 0);
    View3DSettings view;
    renderer.SetView3D(view);
    renderer.Render();
    int turn = 0;
    for (auto _ : state) {
        view.turn = 20 + (turn++ % 40);
        renderer.SetView3D(view);
        renderer.Render();
        benchmark::DoNotOptimize(renderer.Canvas().Image().constBits());
    }
}

void BM_ReferenceRender(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    PreDecoded<WholeStretchRenderer> renderer;
    Prepare(renderer, in);
    RenderLoop(state, renderer);
}

void BM_RenderWithDecoding(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    CBoxRenderer renderer;
    Prepare(renderer, in);
    RenderLoop(state, renderer);
}

// range(1) chooses smooth mode.
void BM_DecodeRenderSave(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("box.png"));
    for (auto _ : state) {
        CBoxRenderer renderer;
        Prepare(renderer, in, state.range(1) != 0);
        renderer.Render();
        benchmark::DoNotOptimize(renderer.Save(path));
    }
}

// The floor for the round above: the same decodes and the same encode.
void BM_DecodeEncodeOnly(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("box.png"));
    CBoxRenderer renderer;
    Prepare(renderer, in);
    renderer.Render();
    const QImage picture = renderer.Canvas().Image().copy(418, 155, 164, 290);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadImage(in.front));
        benchmark::DoNotOptimize(LoadImage(in.spine));
        benchmark::DoNotOptimize(SaveImageFile(picture, path));
    }
}

// Settings a preset file or the command line may hold. Each renders on the
// canvas the command-line renderer would use (the box picture, where that
// can be allocated) or on the window's; the first two are the ordinary
// renders to compare with.
struct ExtremeRender {
    const char* name;
    BoxParams params;
    QSize canvas; // empty: the box picture's size
};

BoxParams WideFaces(std::int32_t leftPercent, std::int32_t rightPercent, std::int32_t reflectionLength)
{
    BoxParams p;
    p.leftPercent = leftPercent;
    p.rightPercent = rightPercent;
    p.leftWidth = p.rightWidth = 2000;
    p.reflectionLength = reflectionLength;
    return p;
}

const ExtremeRender kExtremeRenders[] = {
    {"defaults, box", {}, {}},
    {"defaults, window", {}, {kCanvasW, kCanvasH}},
    {"--right-percent 2147483647 --right-width 2000",
     [] {
         BoxParams p;
         p.rightPercent = INT_MAX;
         p.rightWidth = 2000;
         return p;
     }(),
     {}},
    {"preset data=200,90,2147483647,20,120,25,15,90,90,90,1,1",
     ParsePresetData("200,90,2147483647,20,120,25,15,90,90,90,1,1", BoxParams{}), {}},
    {"percentages max, widths 2000", WideFaces(INT_MAX, INT_MAX, 90), {}},
    {"percentages min, widths 2000", WideFaces(INT_MIN, INT_MIN, 90), {}},
    {"reflection length max, widths 2000", WideFaces(90, 85, INT_MAX), {kCanvasW, kCanvasH}},
    {"all of them", WideFaces(INT_MIN, INT_MAX, INT_MAX), {kCanvasW, kCanvasH}},
    {"shadow length max: the band cap",
     [] {
         BoxParams p;
         p.shadowLength = INT_MAX;
         return p;
     }(),
     {kCanvasW, kCanvasH}},
    {"steep shadow at the band cap",
     [] {
         BoxParams p;
         p.shadowLength = 20000;
         p.shadowAngle = 120;
         return p;
     }(),
     {kCanvasW, kCanvasH}},
    {"shadow length 20000 at 45 degrees",
     [] {
         BoxParams p;
         p.shadowLength = 20000;
         p.shadowAngle = 45;
         p.shadowIntensity = 255;
         return p;
     }(),
     {}},
};

// range(1) chooses smooth mode.
void BM_ExtremeRender(benchmark::State& state)
{
    const ExtremeRender& e = kExtremeRenders[state.range(0)];
    const Inputs& in = InputsFor(1200);
    PreDecoded<CBoxRenderer> renderer;
    Prepare(renderer, in, state.range(1) != 0);
    ApplyParams(renderer, e.params);
    const BoxLayout l = renderer.Layout();
    const QSize canvas = e.canvas.isEmpty() ? QSize(static_cast<int>(l.boxW), static_cast<int>(l.boxH)) : e.canvas;
    renderer.SetSize(canvas.width(), canvas.height());
    state.SetLabel(QStringLiteral("%1 (%2x%3)").arg(QLatin1String(e.name)).arg(canvas.width()).arg(canvas.height()).toStdString());
    RenderLoop(state, renderer);
}

// Runs a program to its end through peak_memory; its peak resident memory
// in MiB, or a negative number when it failed.
double RunMeasured(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(PAKUMA_PEAK_MEMORY_EXE), QStringList{program} + arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return process.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

// pakuma-render as a user runs it, the process's start included, with its
// peak memory; compare with BM_FloorProcess. range(1) = 1 runs it with
// --smooth, range(2) = 1 writes JPEG rather than PNG.
void BM_CommandLine(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    const QString picture = out.filePath(state.range(2) != 0 ? QStringLiteral("box.jpg") : QStringLiteral("box.png"));
    QStringList arguments{QStringLiteral("--left"), in.spine, QStringLiteral("--right"), in.front,
                          QStringLiteral("-o"), picture};
    if (state.range(1) != 0)
        arguments << QStringLiteral("--smooth");
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, RunMeasured(QStringLiteral(PAKUMA_RENDER_EXE), arguments));
        if (peak < 0)
            state.SkipWithError("pakuma-render failed");
    }
    state.counters["peak_MiB"] = peak;
}

// The floor as a process: both faces decoded whole and a picture of the
// box's size written (range(1) = 1: as JPEG), with its peak memory.
void BM_FloorProcess(benchmark::State& state)
{
    const Inputs& in = InputsFor(static_cast<int>(state.range(0)));
    QTemporaryDir out;
    const QString picture = out.filePath(state.range(1) != 0 ? QStringLiteral("box.jpg") : QStringLiteral("box.png"));
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, RunMeasured(QStringLiteral(PAKUMA_FLOOR_EXE), {in.spine, in.front, picture}));
        if (peak < 0)
            state.SkipWithError("the floor tool failed");
    }
    state.counters["peak_MiB"] = peak;
}

BENCHMARK(BM_Render)->Arg(1200)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_View3D)->ArgsProduct({{1200, 6000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_View3DTurnDrag)->ArgsProduct({{6000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceRender)->Arg(1200)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderWithDecoding)->Arg(1200)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothRender)->ArgsProduct({{1200, 6000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmoothRenderFirst)->ArgsProduct({{1200, 6000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowSmoothDrag)->Arg(1200)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeRenderSave)->Args({6000, 0})->Args({6000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEncodeOnly)->Arg(6000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtremeRender)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<std::int64_t>(std::size(kExtremeRenders)) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandLine)
    ->Args({6000, 0, 0})
    ->Args({6000, 0, 1})
    ->Args({6000, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FloorProcess)->Args({6000, 0})->Args({6000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pakuma
