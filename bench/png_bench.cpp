// PNG writing of box pictures: each mix of zlib level, strategy and row
// filters against the writer as it was (Qt's: level 6, every filter tried
// on every row), on the pictures the program writes most. Each run reports
// the file's size as a counter, and its ratio to the old writer's file.
#include "bench/photo_like.h"
#include "platform/codecs/png_encoder.h"
#include "render/apply_params.h"
#include "render/box_renderer.h"
#include "render/box_scale.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <map>

namespace pakuma {
namespace {

// A cover and a spine of the cover's height, written once per run.
struct Faces {
    explicit Faces(int width)
    {
        QImageWriter(front).write(bench::PhotoLike(width, width * 3 / 2));
        QImageWriter(spine).write(bench::PhotoLike(width / 10, width * 3 / 2));
    }
    QTemporaryDir dir;
    QString front = dir.filePath(QStringLiteral("front.jpg"));
    QString spine = dir.filePath(QStringLiteral("spine.jpg"));
};

enum class Kind { DefaultBox, Transparent, View3D, Tall };
const char* const kKindNames[] = {"default box", "transparent", "3D view", "10000 px tall from 6000 x 9000"};

QImage Render(Kind kind)
{
    // The tall box from a print-size cover, as large_output_bench makes it;
    // the others from a 1200-pixel one.
    static Faces small(1200);
    static Faces large(6000);
    const Faces& faces = kind == Kind::Tall ? large : small;
    CBoxRenderer renderer;
    BoxParams params;
    if (kind == Kind::Tall)
        params = ScaleLengths(params, 10000.0 / BoxPictureSize(params).height());
    ApplyParams(renderer, params);
    renderer.SetImagePaths(faces.spine, faces.front);
    if (kind == Kind::View3D) {
        View3DSettings view;
        view.shading = 30;
        renderer.SetView3D(view);
    }
    const BoxLayout l = renderer.Layout();
    renderer.SetSize(static_cast<int>(l.boxW), static_cast<int>(l.boxH));
    renderer.Render();
    return kind == Kind::Transparent ? renderer.TransparentCanvas() : renderer.Canvas().Image().copy();
}

const QImage& Picture(Kind kind)
{
    static std::map<Kind, QImage> made;
    auto it = made.find(kind);
    return it != made.end() ? it->second : made.emplace(kind, Render(kind)).first->second;
}

struct Mix {
    const char* name;
    PngTuning tuning;
};

// The first is the old writer itself; then each setting of the new one,
// then other mixes weighed for them.
const Mix kMixes[] = {
    {"old writer", {}},
    {"fast", TuningOf(PngCompression::Fast)},
    {"default", TuningOf(PngCompression::Default)},
    {"best", TuningOf(PngCompression::Best)},
    {"level 6, filtered, all filters (the old writer's)", {6, Z_FILTERED, PNG_ALL_FILTERS}},
    {"level 6, Up", {6, Z_DEFAULT_STRATEGY, PNG_FILTER_UP}},
    {"level 1, Up", {1, Z_DEFAULT_STRATEGY, PNG_FILTER_UP}},
    {"level 1, all filters", {1, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS}},
    {"RLE, all filters", {6, Z_RLE, PNG_ALL_FILTERS}},
    {"RLE, Sub", {6, Z_RLE, PNG_FILTER_SUB}},
    {"RLE, Paeth", {6, Z_RLE, PNG_FILTER_PAETH}},
    {"RLE, no filter", {6, Z_RLE, PNG_FILTER_NONE}},
    {"Huffman only, Up", {6, Z_HUFFMAN_ONLY, PNG_FILTER_UP}},
    {"level 9, default strategy, all filters", {9, Z_DEFAULT_STRATEGY, PNG_ALL_FILTERS}},
};

bool Encode(std::size_t mix, const QImage& picture, QBuffer& buffer)
{
    if (mix == 0)
        return QImageWriter(&buffer, "png").write(picture);
    return EncodePng(picture, buffer, kMixes[mix].tuning);
}

qint64 EncodedSize(std::size_t mix, const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return Encode(mix, picture, buffer) ? buffer.size() : -1;
}

// range(0): the picture; range(1): the mix.
void BM_PngEncode(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const auto mix = static_cast<std::size_t>(state.range(1));
    const QImage& picture = Picture(kind);
    QByteArray bytes;
    bytes.reserve(picture.sizeInBytes());
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!Encode(mix, picture, buffer))
            state.SkipWithError("the picture was not written");
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["size_vs_old"] = static_cast<double>(bytes.size()) / static_cast<double>(EncodedSize(0, picture));
    state.SetLabel(QStringLiteral("%1 %2x%3, %4")
                       .arg(QLatin1String(kKindNames[state.range(0)]))
                       .arg(picture.width())
                       .arg(picture.height())
                       .arg(QLatin1String(kMixes[mix].name))
                       .toStdString());
}

BENCHMARK(BM_PngEncode)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 3, 1),
                   benchmark::CreateDenseRange(0, static_cast<std::int64_t>(std::size(kMixes)) - 1, 1)})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pakuma
