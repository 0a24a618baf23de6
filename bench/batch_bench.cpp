// A catalogue of 1200 x 1800 JPEG covers with one shared spine, rendered by
// one batch process on one and on two threads, and by one process per row
// (one at a time and two at a time), the way a shell loop would run it.
// Compare rows per second: BM_Batch/F/2 and BM_ProcessPerRow/F/2 against
// BM_Batch/F/1 and BM_ProcessPerRow/F/1, BM_Batch/F/1 against
// BM_ProcessPerRow/F/1. F is the box pictures' format: PNG, whose
// compression costs a row about three times its cover's decoding, or JPEG,
// which leaves the decoding and the start of each process to weigh.
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRows = 24;
const char* const kShared[] = {"--total-height", "400", "--left-width", "40", "--right-width", "260"};

// Noise over gradients, so the covers cost what photographs cost to decode.
QImage Cover(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = static_cast<int>(random.bounded(24));
            row[x] = qRgb((x * 200 / width + noise) & 0xFF, (y * 200 / height + noise) & 0xFF,
                          (static_cast<int>(seed * 40) + noise * 2) & 0xFF);
        }
    }
    return image;
}

// The covers, the spine and a manifest per output format, written once per run.
struct Catalogue {
    Catalogue()
    {
        QImageWriter(dir.filePath(QStringLiteral("spine.jpg"))).write(Cover(120, 1800, 99));
        for (int i = 0; i < kRows; ++i)
            QImageWriter(Path(CoverName(i))).write(Cover(1200, 1800, static_cast<quint32>(i)));
        for (const char* format : {"png", "jpg"}) {
            std::string manifest = "left,right,output\n";
            for (int i = 0; i < kRows; ++i)
                manifest += "spine.jpg," + CoverName(i).toStdString() + ",out-" + std::to_string(i) + '.' + format
                    + '\n';
            QFile file(Path(QStringLiteral("catalogue-%1.csv").arg(QLatin1String(format))));
            file.open(QIODevice::WriteOnly);
            file.write(manifest.c_str());
        }
    }
    static QString CoverName(int row) { return QStringLiteral("cover-%1.jpg").arg(row); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

const Catalogue& TheCatalogue()
{
    static const Catalogue catalogue;
    return catalogue;
}

pid_t Start(std::vector<std::string> args)
{
    args.insert(args.begin(), PAKUMA_RENDER_EXE);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

double ChildCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Rows per second, and the processor time the renderer spent per row, which
// other load on the machine does not change.
void Count(benchmark::State& state, double cpuBefore)
{
    const auto rows = static_cast<double>(state.iterations() * kRows);
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["cpu_ms_per_row"] = (ChildCpuSeconds() - cpuBefore) * 1000 / rows;
}

bool Wait(pid_t pid)
{
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_Batch(benchmark::State& state, const char* format)
{
    const Catalogue& c = TheCatalogue();
    const QString manifest = QStringLiteral("catalogue-%1.csv").arg(QLatin1String(format));
    std::vector<std::string> args{"--batch", c.Path(manifest).toStdString(), "--jobs",
                                  std::to_string(state.range(0))};
    args.insert(args.end(), std::begin(kShared), std::end(kShared));
    const double cpu = ChildCpuSeconds();
    for (auto _ : state) {
        if (!Wait(Start(args)))
            state.SkipWithError("the batch failed");
    }
    Count(state, cpu);
}

void BM_ProcessPerRow(benchmark::State& state, const char* format)
{
    const Catalogue& c = TheCatalogue();
    const auto atOnce = static_cast<int>(state.range(0));
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < kRows; ++i) {
        const QString output = QStringLiteral("single-%1.%2").arg(i).arg(QLatin1String(format));
        std::vector<std::string> args{"--left", c.Path(QStringLiteral("spine.jpg")).toStdString(), "--right",
                                      c.Path(Catalogue::CoverName(i)).toStdString(), "-o",
                                      c.Path(output).toStdString()};
        args.insert(args.end(), std::begin(kShared), std::end(kShared));
        rows.push_back(std::move(args));
    }
    const double cpu = ChildCpuSeconds();
    for (auto _ : state) {
        for (int i = 0; i < kRows; i += atOnce) {
            std::vector<pid_t> running;
            for (int k = i; k < std::min(kRows, i + atOnce); ++k)
                running.push_back(Start(rows[static_cast<std::size_t>(k)]));
            for (pid_t pid : running) {
                if (!Wait(pid))
                    state.SkipWithError("a single run failed");
            }
        }
    }
    Count(state, cpu);
}

BENCHMARK_CAPTURE(BM_Batch, png, "png")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProcessPerRow, png, "png")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Batch, jpeg, "jpg")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProcessPerRow, jpeg, "jpg")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
