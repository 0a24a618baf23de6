// Loading a print-size face: an untagged JPEG, and the same JPEG tagged with
// a wide-gamut profile, which the loader turns into sRGB.
#include "bench/photo_like.h"
#include "platform/codecs/image_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <benchmark/benchmark.h>
#include <lcms2.h>

namespace pakuma::bench {
namespace {

// A matrix profile with Adobe RGB's primaries and a 2.2 gamma.
QByteArray WideGamutProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return bytes;
}

// The profile as one APP2 marker after the start of image.
QByteArray Tagged(const QByteArray& jpeg, const QByteArray& profile)
{
    const QByteArray payload = QByteArray("ICC_PROFILE", 12) + char(1) + char(1) + profile;
    const auto length = static_cast<quint16>(payload.size() + 2);
    QByteArray marker("\xFF\xE2", 2);
    marker += char(length >> 8);
    marker += char(length & 0xFF);
    return jpeg.left(2) + marker + payload + jpeg.mid(2);
}

// The 6000 x 9000 cover, untagged and tagged, written once per run.
struct Covers {
    Covers()
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(PhotoLike(6000, 9000));
        Write(untagged, jpeg);
        Write(tagged, Tagged(jpeg, WideGamutProfile()));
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
        const Image face = LoadImageFile(path);
        if (face.IsEmpty())
            state.SkipWithError("the cover did not load");
        benchmark::DoNotOptimize(face.Row(0));
    }
}

} // namespace

BENCHMARK(BM_LoadFace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace pakuma::bench

BENCHMARK_MAIN();
