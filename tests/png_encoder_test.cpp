// The PNG writer at each compression: the pixels read back are those the
// old writer (Qt's own) gave, whatever the picture's format, and the best
// setting never makes a box picture larger than the old writer did.
// Premultiplied pixels are the exception: Qt rounds them back to straight
// colour differently on different processors, and the writer rounds them
// to the nearest on all of them.
#include "platform/codecs/png_encoder.h"
#include "tests/fixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace pakuma {
namespace {

struct Picture {
    const char* name;
    std::function<QImage()> make;
};

// Every level of alpha against every colour, premultiplied as the
// transparent canvas holds them.
QImage AlphaRamp(QImage::Format format)
{
    QImage image(256, 70, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 13) % 256, (x + y) % 256, x));
    return image;
}

QImage BoxPicture(bool transparent)
{
    test::RenderFixture f;
    f.SetFaces(test::PhotoLikeImage(300, 450), test::PhotoLikeImage(40, 450));
    f.Configure(BoxParams{}, 164, 290);
    f.RenderFromStart();
    return transparent ? f.renderer.TransparentCanvas() : f.CanvasImage();
}

const Picture kPictures[] = {
    {"box", [] { return BoxPicture(false); }},
    {"transparent_box", [] { return BoxPicture(true); }},
    {"premultiplied_ramp", [] { return AlphaRamp(QImage::Format_ARGB32_Premultiplied); }},
    {"straight_ramp", [] { return AlphaRamp(QImage::Format_ARGB32); }},
    {"photo_rgb888", [] { return test::PhotoLikeImage(131, 67).convertToFormat(QImage::Format_RGB888); }},
    {"grey", [] { return test::PhotoLikeImage(65, 129).convertToFormat(QImage::Format_Grayscale8); }},
    {"indexed", [] { return test::PatternImage(33, 20).convertToFormat(QImage::Format_Indexed8); }},
    {"one_pixel", [] { return test::SolidImage(1, 1, Qt::white); }},
};

QByteArray Written(const std::function<bool(QBuffer&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(write(buffer));
    return bytes;
}

QByteArray OldWriter(const QImage& image)
{
    return Written([&](QBuffer& b) { return QImageWriter(&b, "png").write(image); });
}

QImage Read(const QByteArray& bytes)
{
    QImage image = QImage::fromData(bytes, "png");
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Straight colour as exact arithmetic gives it: each channel times 255 over
// alpha, to the nearest, halves up.
QImage StraightByArithmetic(const QImage& premultiplied)
{
    QImage out(premultiplied.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y))[x];
            const int a = qAlpha(p);
            const auto c = [a](int v) { return a == 0 ? 0 : std::min(255, int(std::floor(v * 255.0 / a + 0.5))); };
            out.setPixel(x, y, qRgba(c(qRed(p)), c(qGreen(p)), c(qBlue(p)), a));
        }
    return out;
}

class PngCompressionTable : public testing::TestWithParam<std::tuple<Picture, PngCompression>> {};

TEST_P(PngCompressionTable, ReadsBackAsTheOldWritersPixels)
{
    const QImage image = std::get<0>(GetParam()).make();
    ASSERT_FALSE(image.isNull());
    const QByteArray bytes = Written([&](QBuffer& b) { return EncodePng(image, b, std::get<1>(GetParam())); });
    const QImage read = Read(bytes);
    const QImage old = image.format() == QImage::Format_ARGB32_Premultiplied ? StraightByArithmetic(image)
                                                                               : Read(OldWriter(image));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), image.size());
    EXPECT_TRUE(read == old);
    EXPECT_EQ(QImage::fromData(bytes).hasAlphaChannel(), image.hasAlphaChannel());
    EXPECT_EQ(QImage::fromData(bytes).dotsPerMeterX(), 3780);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Picture, PngCompression>>& param)
{
    static const char* const kLevels[] = {"fast", "default", "best"};
    return std::string(std::get<0>(param.param).name) + '_' + kLevels[static_cast<int>(std::get<1>(param.param))];
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngCompressionTable,
                         testing::Combine(testing::ValuesIn(kPictures),
                                          testing::Values(PngCompression::Fast, PngCompression::Default,
                                                          PngCompression::Best)),
                         CaseName);

TEST(PngCompression, BestIsNoLargerThanTheOldWriter)
{
    // The box pictures, which the program writes; a grey picture the old
    // writer stored in one channel, this one in three.
    for (const Picture& picture : {kPictures[0], kPictures[1]}) {
        SCOPED_TRACE(picture.name);
        const QImage image = picture.make();
        const QByteArray best = Written([&](QBuffer& b) { return EncodePng(image, b, PngCompression::Best); });
        EXPECT_LE(best.size(), OldWriter(image).size());
    }
}

// A device that takes no more bytes: the writer says it failed instead of
// stopping half-way in silence, at every compression.
TEST(PngCompression, ADeviceThatRefusesFails)
{
    const QImage image = test::PhotoLikeImage(200, 300);
    for (const PngCompression compression : {PngCompression::Fast, PngCompression::Default, PngCompression::Best}) {
        QBuffer closed;
        EXPECT_FALSE(EncodePng(image, closed, compression));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(EncodePng(QImage(), buffer));
}

} // namespace
} // namespace pakuma
