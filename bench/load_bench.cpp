// Loading a print-size face: an untagged JPEG, and the same JPEG tagged with
// a wide-gamut profile, which the loader turns into sRGB.
#include "bench/photo_like.h"
#include "bench/tagged_jpeg.h"
#include "platform/codecs/image_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <benchmark/benchmark.h>

namespace pakuma::bench {
namespace {

// The 6000 x 9000 cover, untagged and tagged, written once per run.
struct Covers {
    Covers()
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(PhotoLike(6000, 9000));
        Write(untagged, jpeg);
        Write(tagged, TaggedJpeg(jpeg, WideGamutProfile()));
    }
    ~Covers()
    {
        QFile::remove(untagged);
        QFile::remove(tagged);
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    const QString base = QDir::tempPath() + QStringLiteral("/pakuma-load-bench-%1").arg(QCoreApplication::applicationPid());
    const QString untagged = base + QStringLiteral("-untagged.jpg");
    const QString tagged = base + QStringLiteral("-tagged.jpg");
};

const Covers& TheCovers()
{
    static const Covers covers;
    return covers;
}

// Arg 0: untagged; 1: tagged.
void BM_LoadFace(benchmark::State& state)
{
    const QString& path = state.range(0) ? TheCovers().tagged : TheCovers().untagged;
    for (auto _ : state) {
        const Image face = LoadImage(path);
        if (face.IsEmpty())
            state.SkipWithError("the cover did not load");
        benchmark::DoNotOptimize(face.Row(0));
    }
}

} // namespace

BENCHMARK(BM_LoadFace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace pakuma::bench

BENCHMARK_MAIN();
