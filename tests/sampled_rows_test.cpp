// In exact mode pakuma-render decodes only the rows of a JPEG face that the
// box samples. The picture must be byte for byte the one drawn from the
// whole decode, for every kind of JPEG (libjpeg writes the fixtures) and
// settings drawn at random, and damage anywhere in the file must still
// refuse it.
#include "bench/photo_like.h"
#include "platform/codecs/image_loader.h"
#include "render/apply_params.h"
#include "render/box_renderer.h"
#include "tests/file_fixtures.h"

#include <QTemporaryDir>

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <random>

namespace pakuma {
namespace {

struct JpegKind {
    const char* name;
    int components;       // 1 grey, 3 colour
    int hSample, vSample; // the luminance's sampling: 2 2 is 4:2:0
    bool progressive;
    int restartRows;      // a restart marker every so many rows of blocks; 0 for none
    bool arithmetic;
};

// The picture as libjpeg writes it with the kind's options.
QByteArray Encode(const QImage& picture, const JpegKind& kind)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    info.input_components = kind.components;
    info.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    if (kind.components == 3) {
        info.comp_info[0].h_samp_factor = kind.hSample;
        info.comp_info[0].v_samp_factor = kind.vSample;
    }
    if (kind.progressive)
        jpeg_simple_progression(&info);
    info.restart_in_rows = kind.restartRows;
    info.arith_code = kind.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(picture.width()) * std::size_t(kind.components));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (kind.components == 1) {
                row[std::size_t(x)] = static_cast<unsigned char>(qGray(p));
            } else {
                row[std::size_t(3 * x)] = static_cast<unsigned char>(qRed(p));
                row[std::size_t(3 * x + 1)] = static_cast<unsigned char>(qGreen(p));
                row[std::size_t(3 * x + 2)] = static_cast<unsigned char>(qBlue(p));
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// Draws from the rows the render samples, as pakuma-render does.
class SampledRenderer : public CBoxRenderer {
public:
    mutable int partial = 0; // faces that came as some rows only

protected:
    Image LoadFacePart(const QString& path, const PartFor& partFor) const override
    {
        Image image = LoadImage(path, {.part = partFor});
        partial += image.IsWhole() ? 0 : 1;
        return image;
    }
};

BoxParams RandomParams(std::mt19937& random)
{
    const auto in = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    BoxParams p;
    p.totalHeight = in(20, 500);
    p.leftPercent = in(1, 100);
    p.rightPercent = in(1, 100);
    p.leftWidth = in(1, 200);
    p.rightWidth = in(1, 400);
    p.reflectionLength = in(5, 300);
    return p;
}

const JpegKind kKinds[] = {
    {"baseline_420", 3, 2, 2, false, 0, false},
    {"baseline_422", 3, 2, 1, false, 0, false},
    {"baseline_444", 3, 1, 1, false, 0, false},
    {"grey", 1, 1, 1, false, 0, false},
    {"progressive_420", 3, 2, 2, true, 0, false},
    {"restart_markers", 3, 2, 2, false, 1, false},
    {"arithmetic", 3, 2, 2, false, 0, true},
};

class SampledRows : public testing::TestWithParam<JpegKind> {};

TEST_P(SampledRows, PictureIsTheWholeDecodesByteForByte)
{
    QTemporaryDir dir;
    const QString front = dir.filePath(QStringLiteral("front.jpg"));
    const QString spine = dir.filePath(QStringLiteral("spine.jpg"));
    test::WriteBytes(front, Encode(bench::PhotoLike(301, 947), GetParam()).toStdString());
    test::WriteBytes(spine, Encode(bench::PhotoLike(37, 611), GetParam()).toStdString());
    std::mt19937 random(20261213);
    int partial = 0;
    for (int round = 0; round < 12; ++round) {
        const BoxParams params = RandomParams(random);
        const bool perspective = round % 3 == 1;
        const int canvasW = std::uniform_int_distribution<int>(50, 900)(random);
        const int canvasH = std::uniform_int_distribution<int>(50, 900)(random);
        SCOPED_TRACE(testing::Message() << "round " << round);
        CBoxRenderer whole;
        SampledRenderer sampled;
        for (CBoxRenderer* r : {&whole, static_cast<CBoxRenderer*>(&sampled)}) {
            ApplyParams(*r, params);
            r->SetRenderOptions({.smooth = false, .perspective = perspective});
            r->SetImagePaths(spine, front);
            r->SetSize(canvasW, canvasH);
            r->SeedNoise(1);
            ASSERT_TRUE(r->Render().failure.isEmpty());
        }
        ASSERT_EQ(sampled.Canvas().Image(), whole.Canvas().Image());
        partial += sampled.partial;
    }
    EXPECT_GT(partial, 12) << "most faces must have come as some rows only";
}

// Damage after the last row the box samples still refuses the face.
TEST_P(SampledRows, DamageBeyondTheSampledRowsIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.jpg"));
    const QByteArray bytes = Encode(bench::PhotoLike(200, 600), GetParam());
    test::WriteBytes(path, bytes.left(bytes.size() * 3 / 4).toStdString());
    const Image image = LoadImage(path, {.part = [](QSize) { return ImagePart{{0, 1, 2}, {5, 9}}; }});
    EXPECT_TRUE(image.IsEmpty());
    EXPECT_EQ(image.Problem(), LoadImage(path).Problem());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SampledRows, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<JpegKind>& param) { return std::string(param.param.name); });

} // namespace
} // namespace pakuma
