// Only the strip of the shadow's scratch surface that the shadow uses is
// whitened, and a canvas that is the box picture is written without a copy.
// Both must leave every picture and every file as the wholly whitened
// scratch surface and the copied picture made them.
#include "platform/codecs/image_saver.h"
#include "tests/fixtures.h"

#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace pakuma {
namespace {

// The shadow drawn on a scratch surface that is white all over.
class FullScratchRenderer : public CBoxRenderer {
protected:
    void PrepareScratch(std::int64_t /*drawnRight*/) override
    {
        Scratch().Allocate(CanvasSurface().Width(), CanvasSurface().Height());
        Scratch().FillWhite();
    }
};

struct Case {
    const char* name;
    std::function<void(BoxParams&)> change;
    QSize canvas; // empty: the box picture's size, as the command line renders
};

const Case kCases[] = {
    {"defaults", [](BoxParams&) {}, {}},
    {"defaults_window", [](BoxParams&) {}, {500, 400}},
    {"narrow_canvas", [](BoxParams&) {}, {150, 400}},
    {"shadow_only", [](BoxParams& p) { p.useReflection = 0; }, {}},
    {"reflection_only", [](BoxParams& p) { p.useShadow = 0; }, {}},
    {"no_effects", [](BoxParams& p) { p.useShadow = p.useReflection = 0; }, {}},
    {"tall_box",
     [](BoxParams& p) {
         p.totalHeight = 420;
         p.leftWidth = 12;
         p.rightWidth = 60;
         p.leftPercent = 70;
     },
     {}},
    {"wide_box",
     [](BoxParams& p) {
         p.totalHeight = 90;
         p.leftWidth = 160;
         p.rightWidth = 300;
         p.reflectionLength = 40;
     },
     {}},
    {"long_steep_shadow",
     [](BoxParams& p) {
         p.shadowLength = 260;
         p.shadowAngle = 120;
         p.shadowIntensity = 200;
     },
     {}},
    {"shadow_left_of_a_wide_canvas",
     [](BoxParams& p) {
         p.shadowLength = 90;
         p.leftWidth = 70;
     },
     {900, 500}},
    // Band corners far right of the canvas: the filler cuts such polygons
    // down before drawing them.
    {"right_face_far_beyond_the_canvas", [](BoxParams& p) { p.rightWidth = 3000000; }, {400, 300}},
    {"negative_left_width", [](BoxParams& p) { p.leftWidth = -30; }, {300, 300}},
};

QSize BoxSize(const CBoxRenderer& r)
{
    const BoxLayout l = r.Layout();
    return {static_cast<int>(l.boxW), static_cast<int>(l.boxH)};
}

void Prepare(CBoxRenderer& r, const Case& c, bool smooth, const QString& left, const QString& right)
{
    BoxParams p;
    c.change(p);
    ApplyParams(r, p);
    r.SetRenderOptions({.smooth = smooth});
    r.SetImagePaths(left, right);
    const QSize canvas = c.canvas.isEmpty() ? BoxSize(r) : c.canvas;
    r.SetSize(canvas.width(), canvas.height());
    r.SeedNoise(7);
}

int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

class OutputIdentity : public testing::TestWithParam<std::tuple<Case, bool>> {
protected:
    void SetUp() override
    {
        left = test::WriteImage(dir, QStringLiteral("left.png"), test::PatternImage(13, 70));
        right = test::WriteImage(dir, QStringLiteral("right.png"), test::PhotoLikeImage(401, 613));
        const auto& [c, smooth] = GetParam();
        Prepare(renderer, c, smooth, left, right);
        Prepare(reference, c, smooth, left, right);
    }

    QTemporaryDir dir;
    QString left, right;
    CBoxRenderer renderer;
    FullScratchRenderer reference;
};

TEST_P(OutputIdentity, CanvasAsOnAWhollyWhiteScratchSurface)
{
    // The second render reuses the surfaces and continues the noise, as the
    // window's renderer does.
    for (int render = 0; render < 2; ++render) {
        renderer.Render();
        reference.Render();
        EXPECT_EQ(DifferingPixels(renderer.Canvas().Image(), reference.Canvas().Image()), 0) << "render " << render;
    }
}

// The file a straightforward composition gives: the box picture's part of
// the canvas on white (or clear), centred on the margin that makes the
// output size, encoded the same way.
QImage Composed(const QImage& canvas, const BoxLayout& l, QSize output, bool transparent)
{
    const QImage::Format format = transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QColor background = transparent ? QColor(Qt::transparent) : QColor(Qt::white);
    QImage box(static_cast<int>(l.boxW), static_cast<int>(l.boxH), format);
    box.fill(background);
    {
        QPainter painter(&box);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(static_cast<int>(-l.cX), static_cast<int>(-l.cY), canvas);
    }
    if (!output.isValid())
        return box;
    QImage framed(output, format);
    framed.fill(background);
    QPainter painter(&framed);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((output.width() - box.width()) / 2, (output.height() - box.height()) / 2, box);
    return framed;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_P(OutputIdentity, SavedFilesAsComposedFromTheCanvas)
{
    renderer.Render();
    const BoxLayout l = renderer.Layout();
    const QSize box = BoxSize(renderer);
    if (std::int64_t{box.width()} * box.height() > Surface::kMaxPixels) {
        // Cut from a small canvas, a picture too large to hold is refused.
        EXPECT_FALSE(renderer.Save(dir.filePath(QStringLiteral("box.png"))));
        EXPECT_EQ(renderer.SaveFailure(), QStringLiteral("the box picture is empty or too large to save"));
        return;
    }
    struct Export {
        const char* file;
        int quality;
        QSize output;
        bool transparent;
    };
    const Export exports[] = {
        {"box.bmp", kDefaultJpegQuality, {}, false},
        {"box.png", kDefaultJpegQuality, {}, false},
        {"box.jpg", 80, {}, false},
        {"box.gif", kDefaultJpegQuality, {}, false},
        {"fit.png", kDefaultJpegQuality, box + QSize(31, 8), false},
        {"fit.jpg", kDefaultJpegQuality, box + QSize(2, 45), false},
        {"clear.png", kDefaultJpegQuality, {}, true},
        {"clear_fit.png", kDefaultJpegQuality, box + QSize(9, 10), true},
    };
    for (const Export& e : exports) {
        renderer.SetExportOptions({e.quality, PngCompression::Default, e.output, e.transparent, std::nullopt});
        const QString saved = dir.filePath(QString::fromLatin1(e.file));
        ASSERT_TRUE(renderer.Save(saved)) << e.file;
        const QImage canvas = e.transparent ? renderer.TransparentCanvas() : renderer.Canvas().Image();
        const QString expected = dir.filePath(QStringLiteral("expected-") + QString::fromLatin1(e.file));
        ASSERT_TRUE(WriteImageFile(Composed(canvas, l, e.output, e.transparent), expected, e.quality).ok);
        const QByteArray bytes = Bytes(saved);
        EXPECT_FALSE(bytes.isEmpty()) << e.file;
        EXPECT_TRUE(bytes == Bytes(expected)) << e.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, OutputIdentity, testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const testing::TestParamInfo<OutputIdentity::ParamType>& p) {
                             return test::ParamName(std::string(std::get<0>(p.param).name)
                                                    + (std::get<1>(p.param) ? "_smooth" : "_exact"));
                         });

} // namespace
} // namespace pakuma
