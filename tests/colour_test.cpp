// Faces whose files describe their colours come out in sRGB. Each cover in
// tests/data/colour was also converted to sRGB by another program
// (make_covers.py there): the face and the box made from it must come
// within 1 % of those made from that conversion.
#include "platform/codecs/face_colour.h"
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"
#include "tests/tiff_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <functional>

namespace pakuma {
namespace {

using test::MeanChannelDifference;

const QString kCovers = QStringLiteral(PAKUMA_TEST_DATA "/colour/");

QImage Loaded(const QString& path) { return LoadImage(path).ToQImage().convertToFormat(QImage::Format_RGB32); }

// The box of the default settings with the cover on both faces.
QImage BoxOf(const QString& cover)
{
    test::RenderFixture f;
    f.Configure(kDefaultParams, 300, 400);
    f.renderer.SetImagePaths(cover, cover);
    f.RenderFromStart();
    EXPECT_TRUE(f.sink.messages.isEmpty()) << f.sink.messages.join(u' ').toStdString();
    return f.CanvasImage();
}

// libwebp's own decoding, which applies no profile.
QImage WebpUnmanaged(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? test::LibwebpDecode(file.readAll()) : QImage();
}

// The pixels as stored, with no colour management: what the first builds
// drew (Qt reads no TIFF; libtiff's RGBA reader manages no colour either).
QImage AsStored(const QString& path)
{
    if (path.endsWith(QLatin1String(".tif")))
        return test::ReadTiffUnmanaged(path);
    if (path.endsWith(QLatin1String(".webp")))
        return WebpUnmanaged(path);
    QImageReader reader(path);
    QImage image = reader.read();
    return image.convertToFormat(QImage::Format_RGB32);
}

constexpr double kOnePercent = 0.01 * 255;

struct CoverCase {
    const char* cover;
    const char* reference; // the cover converted to sRGB by another program
};

class ColourManaged : public testing::TestWithParam<CoverCase> {};

TEST_P(ColourManaged, FaceAndBoxComeWithinOnePercentOfTheSrgbCover)
{
    const QString cover = kCovers + QString::fromLatin1(GetParam().cover);
    const QString reference = kCovers + QString::fromLatin1(GetParam().reference);
    const QImage face = Loaded(cover);
    const QImage expected = Loaded(reference);
    ASSERT_FALSE(face.isNull());
    ASSERT_EQ(face.size(), expected.size());
    EXPECT_LE(MeanChannelDifference(face, expected), kOnePercent);
    EXPECT_LE(MeanChannelDifference(BoxOf(cover), BoxOf(reference)), kOnePercent);
    // The cover's own pixels are far from sRGB: the conversion is what
    // brings them close.
    EXPECT_GT(MeanChannelDifference(AsStored(cover), expected), 2 * kOnePercent);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, ColourManaged,
    testing::Values(CoverCase{"cmyk-profile.jpg", "cmyk-profile-srgb.png"},
                    CoverCase{"cmyk-plain.jpg", "cmyk-plain-srgb.png"},
                    CoverCase{"adobe-rgb.jpg", "adobe-rgb-srgb.png"},
                    CoverCase{"grey-profile.jpg", "grey-profile-srgb.png"},
                    CoverCase{"iccp.png", "iccp-srgb.png"},
                    CoverCase{"gamma-one.png", "gamma-one-srgb.png"},
                    CoverCase{"cmyk-plain.tif", "cmyk-plain-tif-srgb.png"},
                    CoverCase{"rgb16-adobe.tif", "rgb16-adobe-srgb.png"},
                    CoverCase{"adobe-rgb.webp", "adobe-rgb-webp-srgb.png"}),
    [](const testing::TestParamInfo<CoverCase>& param) { return test::ParamName(param.param.cover); });

QByteArray Saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// A matrix profile with wide primaries, as Adobe RGB has.
QByteArray WideProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[] = {gamma, gamma, gamma};
    const QByteArray bytes = Saved(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(gamma);
    return bytes;
}

QByteArray GreyProfile()
{
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 1.8);
    const QByteArray bytes = Saved(cmsCreateGrayProfile(cmsD50_xyY(), gamma));
    cmsFreeToneCurve(gamma);
    return bytes;
}

// The profile's bytes in APP2 chunks numbered `numbers` of `count`, after
// the JPEG's start marker.
QByteArray WithChunks(const QByteArray& jpeg, const QByteArray& profile, std::vector<int> numbers, int count)
{
    QByteArray markers;
    const qsizetype size = (profile.size() + count - 1) / count;
    for (const int n : numbers) {
        const QByteArray chunk =
            QByteArray("ICC_PROFILE", 12) + char(n) + char(count) + profile.mid((n - 1) * size, size);
        markers += QByteArray("\xFF\xE2", 2) + char((chunk.size() + 2) >> 8) + char((chunk.size() + 2) & 0xFF) + chunk;
    }
    return jpeg.left(2) + markers + jpeg.mid(2);
}

QByteArray PlainJpeg()
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(test::PhotoLikeImage(40, 30));
    return jpeg;
}

struct ProfileCase {
    const char* name;
    std::function<QByteArray()> file; // the JPEG's bytes
    LoadProblem expected;
};

class EmbeddedProfile : public testing::TestWithParam<ProfileCase> {};

// Profiles that cannot be read or do not fit refuse the face and say so;
// an sRGB profile leaves the pixels as the untagged file gives them.
TEST_P(EmbeddedProfile, IsUsedOrRefused)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().file());
    file.close();
    const Image face = LoadImage(path);
    EXPECT_EQ(LoadProblemText(face.Problem()), LoadProblemText(GetParam().expected));
    EXPECT_EQ(face.IsEmpty(), GetParam().expected != LoadProblem::None);
    if (GetParam().expected == LoadProblem::None) {
        const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
        QFile untagged(plain);
        ASSERT_TRUE(untagged.open(QIODevice::WriteOnly));
        untagged.write(PlainJpeg());
        untagged.close();
        EXPECT_EQ(face.ToQImage(), LoadImage(plain).ToQImage());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmbeddedProfile,
    testing::Values(
        ProfileCase{"srgb", [] { return WithChunks(PlainJpeg(), Saved(cmsCreate_sRGBProfile()), {1}, 1); },
                    LoadProblem::None},
        ProfileCase{"garbage", [] { return WithChunks(PlainJpeg(), QByteArray(600, 'x'), {1}, 1); },
                    LoadProblem::BadProfile},
        ProfileCase{"cut_in_half", [] { return WithChunks(PlainJpeg(), WideProfile().left(WideProfile().size() / 2), {1}, 1); },
                    LoadProblem::BadProfile},
        ProfileCase{"grey_profile_on_colour", [] { return WithChunks(PlainJpeg(), GreyProfile(), {1}, 1); },
                    LoadProblem::BadProfile},
        ProfileCase{"lab_profile", [] { return WithChunks(PlainJpeg(), Saved(cmsCreateLab4Profile(nullptr)), {1}, 1); },
                    LoadProblem::BadProfile},
        ProfileCase{"chunk_missing", [] { return WithChunks(PlainJpeg(), WideProfile(), {1}, 2); },
                    LoadProblem::BadProfile},
        ProfileCase{"chunk_twice", [] { return WithChunks(PlainJpeg(), WideProfile(), {1, 1, 2}, 2); },
                    LoadProblem::BadProfile}),
    [](const testing::TestParamInfo<ProfileCase>& param) { return std::string(param.param.name); });

// Wide-gamut colours come closer to grey in sRGB's terms; the picture
// changes, and a reduced decode changes as the full one does.
TEST(EmbeddedProfile, ReducedDecodesAreConvertedToo)
{
    const QTemporaryDir dir;
    const QString tagged = dir.filePath(QStringLiteral("tagged.jpg"));
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    for (const auto& [path, bytes] : {std::pair{tagged, WithChunks(PlainJpeg(), WideProfile(), {1, 2}, 2)},
                                      std::pair{plain, PlainJpeg()}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QImage full = LoadImage(tagged).ToQImage();
    const QImage reduced = LoadImage(tagged, {.leastSize = QSize(10, 8)}).ToQImage();
    ASSERT_EQ(reduced.size(), QSize(10, 8));
    EXPECT_GT(MeanChannelDifference(full, LoadImage(plain).ToQImage()), 2.0);
    EXPECT_LE(MeanChannelDifference(reduced, full.scaled(10, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 6.0);
    EXPECT_GT(MeanChannelDifference(reduced, LoadImage(plain, {.leastSize = QSize(10, 8)}).ToQImage()), 2.0);
}

} // namespace
} // namespace pakuma
