// WebP faces and WebP pictures: the loader gives the pixels libwebp itself
// decodes (the first frame of an animation), refuses damaged and oversized
// files before their pixels, and the writer's files decode to the picture.
#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"
#include "platform/codecs/webp_encoder.h"
#include "tests/cli_fixtures.h"
#include "tests/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pakuma {
namespace {

// A picture with every alpha level along x and colours that change in
// both directions, so that a swapped channel or a shifted row shows.
QImage Sample(int width, int height, bool alpha)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 37) % 256, (y * 11) % 256, (x * y) % 256, alpha ? (x * 255) / (width - 1) : 255));
    return image;
}

// libwebp's own encoding of the picture, apart from the project's writer.
QByteArray LibwebpEncode(const QImage& image, float quality)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    uint8_t* out = nullptr;
    const std::size_t size = quality < 0
        ? WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(), int(rgba.bytesPerLine()), &out)
        : WebPEncodeRGBA(rgba.constBits(), rgba.width(), rgba.height(), int(rgba.bytesPerLine()), quality, &out);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    WebPFree(out);
    return bytes;
}

using test::LibwebpDecode;

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QImage Loaded(const QString& path)
{
    const Image image = LoadImage(path);
    return image.IsEmpty() ? QImage() : image.ToQImage().convertToFormat(QImage::Format_ARGB32);
}

struct DecodeCase {
    const char* name;
    bool alpha;
    float quality; // negative: lossless
};

class WebpFace : public testing::TestWithParam<DecodeCase> {};

TEST_P(WebpFace, LoadsThePixelsLibwebpDecodes)
{
    const DecodeCase& c = GetParam();
    QTemporaryDir dir;
    const QImage source = Sample(61, 37, c.alpha);
    const QByteArray bytes = LibwebpEncode(source, c.quality);
    ASSERT_FALSE(bytes.isEmpty());
    const QImage loaded = Loaded(Write(dir, QStringLiteral("face.bin"), bytes));
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded, LibwebpDecode(bytes));
    // Lossless: the very picture, where a pixel shows at all (a clear
    // pixel's colour is the encoder's to drop).
    for (int y = 0; c.quality < 0 && y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            if (qAlpha(source.pixel(x, y)) > 0) {
                ASSERT_EQ(loaded.pixel(x, y), source.pixel(x, y)) << x << "," << y;
            }
    EXPECT_EQ(LoadImage(dir.filePath(QStringLiteral("face.bin"))).ToQImage().hasAlphaChannel(), c.alpha);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WebpFace,
                         testing::Values(DecodeCase{"lossless", false, -1}, DecodeCase{"lossless_alpha", true, -1},
                                         DecodeCase{"lossy", false, 70}, DecodeCase{"lossy_alpha", true, 70}),
                         [](const testing::TestParamInfo<DecodeCase>& param) { return std::string(param.param.name); });

// Of an animation, the first frame.
TEST(WebpFace, AnAnimationGivesItsFirstFrame)
{
    WebPAnimEncoderOptions options;
    ASSERT_TRUE(WebPAnimEncoderOptionsInit(&options));
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(24, 16, &options);
    ASSERT_TRUE(encoder);
    WebPConfig config;
    ASSERT_TRUE(WebPConfigInit(&config));
    config.lossless = 1;
    int timestamp = 0;
    for (const QColor colour : {QColor(Qt::darkGreen), QColor(Qt::magenta)}) {
        QImage frame(24, 16, QImage::Format_RGBA8888);
        frame.fill(colour);
        WebPPicture picture;
        ASSERT_TRUE(WebPPictureInit(&picture));
        picture.use_argb = 1;
        picture.width = 24;
        picture.height = 16;
        ASSERT_TRUE(WebPPictureImportRGBA(&picture, frame.constBits(), int(frame.bytesPerLine())));
        EXPECT_TRUE(WebPAnimEncoderAdd(encoder, &picture, timestamp, &config));
        WebPPictureFree(&picture);
        timestamp += 100;
    }
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    ASSERT_TRUE(WebPAnimEncoderAssemble(encoder, &data));
    WebPAnimEncoderDelete(encoder);
    const QByteArray bytes(reinterpret_cast<const char*>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    QTemporaryDir dir;
    const QImage loaded = Loaded(Write(dir, QStringLiteral("anim.webp"), bytes));
    ASSERT_EQ(loaded.size(), QSize(24, 16));
    EXPECT_EQ(QColor(loaded.pixel(0, 0)), QColor(Qt::darkGreen));
    EXPECT_EQ(QColor(loaded.pixel(23, 15)), QColor(Qt::darkGreen));
}

// Damage and oversized declarations are refused with WebP's own reason,
// before any pixel is allocated.
TEST(WebpFace, DamagedFilesAreRefused)
{
    QTemporaryDir dir;
    const QByteArray good = LibwebpEncode(Sample(40, 30, false), 80);
    QByteArray longer = good;
    qToLittleEndian<quint32>(quint32(good.size() + 1000), longer.data() + 4); // declares more than is there
    QByteArray noise = good;
    for (qsizetype i = 40; i < noise.size(); i += 3)
        noise[i] = char(noise[i] ^ 0x5A);
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut", good.left(good.size() / 2)},
        {"header_only", good.left(12)},
        {"declares_more", longer},
        {"noise", noise},
        {"riff_of_something_else", QByteArray("RIFF\x04\0\0\0WEBP", 12)},
    };
    for (const auto& [name, bytes] : cases) {
        const Image image = LoadImage(Write(dir, QString::fromLatin1(name), bytes));
        EXPECT_TRUE(image.IsEmpty()) << name;
        EXPECT_EQ(image.Problem(), LoadProblem::DamagedWebp) << name;
    }
}

// The writer's files: lossless gives back the straight colours of the
// picture, premultiplied ones too; a quality makes them lossy and small.
TEST(WebpPicture, WrittenFilesDecodeToThePicture)
{
    const QImage straight = Sample(50, 20, true);
    QBuffer lossless;
    lossless.open(QIODevice::WriteOnly);
    ASSERT_TRUE(EncodeWebp(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied), lossless));
    const QImage back = LibwebpDecode(lossless.data());
    ASSERT_EQ(back.size(), straight.size());
    // Premultiplying loses colour where alpha is small; what comes back is
    // what the PNG writer writes from the same pixels.
    for (int y = 0; y < straight.height(); ++y)
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb expected = qUnpremultiply(qPremultiply(straight.pixel(x, y)));
            if (qAlpha(expected) > 0) {
                ASSERT_LE(std::abs(qRed(back.pixel(x, y)) - qRed(expected)), 1) << x << "," << y;
            }
        }
    QBuffer lossy;
    lossy.open(QIODevice::WriteOnly);
    const QImage photo = test::PhotoLikeImage(300, 200);
    ASSERT_TRUE(EncodeWebp(photo, lossy, 60));
    QBuffer exact;
    exact.open(QIODevice::WriteOnly);
    ASSERT_TRUE(EncodeWebp(photo, exact));
    EXPECT_TRUE(lossy.data().contains("VP8 ")); // the lossy chunk
    EXPECT_TRUE(exact.data().contains("VP8L")); // the lossless one
    EXPECT_EQ(LibwebpDecode(exact.data()), photo.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(LibwebpDecode(lossy.data()).size(), photo.size());
    // Larger than WebP holds: refused, nothing written.
    QBuffer wide;
    wide.open(QIODevice::WriteOnly);
    EXPECT_FALSE(EncodeWebp(QImage(16384, 1, QImage::Format_RGB32), wide));
    EXPECT_EQ(wide.size(), 0);
}

// pakuma-render writes WebP by its extension, or by --format; --quality
// makes it lossy and --transparent keeps the background clear.
TEST(WebpPicture, TheCommandLineWritesIt)
{
    test::CliRun run;
    for (const QStringList& more : {QStringList{}, QStringList{QStringLiteral("--quality"), QStringLiteral("50")},
                                    QStringList{QStringLiteral("--transparent")}}) {
        const test::CliResult result = run.Run(test::Plus(test::Basic(QStringLiteral("box.webp")), more));
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        QFile file(run.Path(QStringLiteral("box.webp")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage picture = LibwebpDecode(file.readAll());
        EXPECT_EQ(picture.size(), QSize(164, 290)) << more.join(u' ').toStdString();
        const bool clear = qAlpha(picture.pixel(0, 0)) == 0;
        EXPECT_EQ(clear, more.contains(QStringLiteral("--transparent")));
    }
}

// A picture wider than WebP holds is refused with the reason, and nothing
// is left where it was to be written.
TEST(WebpPicture, APictureWiderThanWebpHoldsIsRefused)
{
    test::CliRun run;
    const test::CliResult result = run.Run(
        test::Plus(test::Basic(QStringLiteral("wide.webp")), {QStringLiteral("--fit"), QStringLiteral("16384x300")}));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("a WebP picture holds at most 16383 pixels a side; this one is "
                                                   "16384 x 300")))
        << result.err.toStdString();
    EXPECT_FALSE(QFile::exists(run.Path(QStringLiteral("wide.webp"))));
}

} // namespace
} // namespace pakuma
