// A very large picture from a print-size cover: pakuma-render making a
// 10000-px-tall box (--scale 50) from a 6000 x 9000 JPEG cover, against the
// floor for that work: decoding the same two inputs and, with both still
// held, encoding a picture of the output's size (the rendered pixels
// themselves, read into memory from a raw dump, so that the encoder's work
// is the same). Each iteration runs both as fresh processes, one after the
// other; time is wall-clock and processor time from start to exit, peak
// memory the process's maximum resident set as wait4 reports it. The
// counters give the render's figures over the baseline's:
// time_ratio, cpu_ratio and mem_ratio.
//
// The heavy work of setting up (writing the inputs, the raw dumps) runs in
// child processes too, so that this process stays small: a child's peak
// resident set starts from its parent's.
#include "bench/photo_like.h"
#include "platform/codecs/image_loader.h"
#include "platform/codecs/image_saver.h"
#include "render/box_scale.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <map>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace pakuma {
namespace {

constexpr const char* kScale = "50";
constexpr int kCoverWidth = 6000;
constexpr int kCoverHeight = 9000;

std::string SelfPath;

struct Outcome {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMb = 0;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

Outcome Run(const std::string& program, std::vector<std::string> args)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return outcome;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return outcome;
    outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    outcome.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return outcome;
}

// The inputs, and per drawing mode the raw pixels of the rendered picture.
struct Setup {
    QTemporaryDir dir;
    std::string spine, front;
    QSize size;
    std::map<bool, std::string> raw;

    std::string Path(const QString& name) const { return dir.filePath(name).toStdString(); }
};

std::vector<std::string> RenderArgs(const Setup& s, bool smooth, const std::string& out)
{
    std::vector<std::string> args{"--left", s.spine, "--right", s.front, "--scale", kScale, "-o", out};
    if (smooth)
        args.push_back("--smooth");
    return args;
}

const Setup* TheSetup(bool smooth)
{
    static Setup s;
    static bool made = false;
    if (!made) {
        made = true;
        s.spine = s.Path(QStringLiteral("spine.jpg"));
        s.front = s.Path(QStringLiteral("front.jpg"));
        s.size = BoxPictureSize(ScaleLengths(BoxParams{}, std::stod(kScale)));
        if (!Run(SelfPath, {"--child-make-inputs", s.spine, s.front}).ok)
            return nullptr;
    }
    if (!s.raw.contains(smooth)) {
        const std::string bmp = s.Path(QStringLiteral("picture.bmp"));
        const std::string raw = s.Path(smooth ? QStringLiteral("smooth.raw") : QStringLiteral("exact.raw"));
        if (!Run(PAKUMA_RENDER_EXE, RenderArgs(s, smooth, bmp)).ok || !Run(SelfPath, {"--child-dump-raw", bmp, raw}).ok)
            return nullptr;
        QFile::remove(QString::fromStdString(bmp));
        s.raw[smooth] = raw;
    }
    return &s;
}

const char* const kExtensions[] = {"png", "jpg", "bmp"};

// range(0): the output format (png, jpg, bmp); range(1): --smooth.
void BM_LargeOutput(benchmark::State& state)
{
    const bool smooth = state.range(1) != 0;
    const Setup* s = TheSetup(smooth);
    if (!s) {
        state.SkipWithError("could not prepare the inputs");
        return;
    }
    const std::string ext = kExtensions[state.range(0)];
    const std::string out = s->Path(QStringLiteral("box.")) + ext;
    const std::string floorOut = s->Path(QStringLiteral("floor.")) + ext;
    Outcome base, render;
    for (auto _ : state) {
        const Outcome b = Run(SelfPath, {"--child-decode-encode", s->spine, s->front, s->raw.at(smooth),
                                         std::to_string(s->size.width()), std::to_string(s->size.height()),
                                         floorOut});
        const Outcome r = Run(PAKUMA_RENDER_EXE, RenderArgs(*s, smooth, out));
        if (!b.ok || !r.ok) {
            state.SkipWithError("a child process failed");
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        base.wallSeconds += b.wallSeconds;
        base.cpuSeconds += b.cpuSeconds;
        base.peakMb = std::max(base.peakMb, b.peakMb);
        render.wallSeconds += r.wallSeconds;
        render.cpuSeconds += r.cpuSeconds;
        render.peakMb = std::max(render.peakMb, r.peakMb);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["base_s"] = base.wallSeconds / n;
    state.counters["render_s"] = render.wallSeconds / n;
    state.counters["time_ratio"] = render.wallSeconds / base.wallSeconds;
    state.counters["cpu_ratio"] = render.cpuSeconds / base.cpuSeconds;
    state.counters["base_MB"] = base.peakMb;
    state.counters["render_MB"] = render.peakMb;
    state.counters["mem_ratio"] = render.peakMb / base.peakMb;
    state.SetLabel(QStringLiteral("%1x%2 %3%4").arg(s->size.width()).arg(s->size.height())
                       .arg(QString::fromStdString(ext), smooth ? QStringLiteral(" --smooth") : QString())
                       .toStdString());
}

BENCHMARK(BM_LargeOutput)
    ->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({0, 1})
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// Child: writes the cover and a spine of its height as JPEGs.
int MakeInputs(const QString& spine, const QString& front)
{
    const bool ok = QImageWriter(front).write(bench::PhotoLike(kCoverWidth, kCoverHeight))
        && QImageWriter(spine).write(bench::PhotoLike(kCoverWidth / 10, kCoverHeight));
    return ok ? 0 : 1;
}

// Child: the picture's pixels as rows of 32-bit words, nothing else.
int DumpRaw(const QString& picture, const QString& raw)
{
    const Image image = LoadImage(picture);
    QFile file(raw);
    if (image.IsEmpty() || !file.open(QIODevice::WriteOnly))
        return 1;
    const qint64 rowBytes = qint64{image.Width()} * 4;
    for (int y = 0; y < image.Height(); ++y) {
        if (file.write(reinterpret_cast<const char*>(image.Row(y)), rowBytes) != rowBytes)
            return 1;
    }
    return 0;
}

// Child, the baseline: decodes both faces, keeps them, and encodes the
// picture read from the raw dump.
int DecodeEncode(const QStringList& a)
{
    const Image left = LoadImage(a[0]);
    const Image right = LoadImage(a[1]);
    QImage picture(a[3].toInt(), a[4].toInt(), QImage::Format_RGB32);
    QFile raw(a[2]);
    if (left.IsEmpty() || right.IsEmpty() || picture.isNull() || !raw.open(QIODevice::ReadOnly))
        return 1;
    const qint64 rowBytes = qint64{picture.width()} * 4;
    for (int y = 0; y < picture.height(); ++y) {
        if (raw.read(reinterpret_cast<char*>(picture.scanLine(y)), rowBytes) != rowBytes)
            return 1;
    }
    const bool ok = WriteImageFile(picture, a[5]).ok;
    benchmark::DoNotOptimize(left.Row(0));
    benchmark::DoNotOptimize(right.Row(0));
    return ok ? 0 : 1;
}

} // namespace
} // namespace pakuma

int main(int argc, char** argv)
{
    char self[PATH_MAX];
    pakuma::SelfPath = realpath(argv[0], self) ? self : argv[0];
    if (argc > 1 && std::string_view(argv[1]).starts_with("--child-")) {
        QCoreApplication app(argc, argv);
        const QString mode = app.arguments().at(1);
        const QStringList a = app.arguments().mid(2);
        if (mode == u"--child-make-inputs" && a.size() == 2)
            return pakuma::MakeInputs(a[0], a[1]);
        if (mode == u"--child-dump-raw" && a.size() == 2)
            return pakuma::DumpRaw(a[0], a[1]);
        if (mode == u"--child-decode-encode" && a.size() == 6)
            return pakuma::DecodeEncode(a);
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
