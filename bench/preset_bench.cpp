// One "Save as New Preset" into a file that already holds N presets, as
// the window and pakuma-render do it: one locked read and one write. The
// time per save should grow linearly with N: compare BM_SaveAmong/3000
// and BM_SaveAmong/1000 against BM_SaveAmong/300 (ratios about 10 and 3.3),
// and the absolute time at 3000 against a second.
#include "presets/ini_writer.h"
#include "presets/preset_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A file of n presets written by the program itself.
std::string PresetFile(int n)
{
    pakuma::IniEntries entries;
    for (int i = 0; i < n; ++i) {
        const std::string name = "Preset " + std::to_string(i);
        entries.push_back({{}, ' ', name, {}, {}});
        entries.push_back({{}, ' ', name, "current", i + 1 == n ? "true" : ""});
        entries.push_back({{}, ' ', name, "data", "200,90,85,20,120,25,15,90,90,90,1,1"});
    }
    return pakuma::SerializeIni(entries);
}

void BM_SaveAmong(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string text = PresetFile(n);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.ini"));
    pakuma::CPresetStore store(path);
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
            state.SkipWithError("cannot write the preset file");
            return;
        }
        file.close();
        state.ResumeTiming();
        if (store.SaveNewPreset(pakuma::kDefaultParams, "New").status != pakuma::PresetOutcome::Done) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SaveAmong)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
