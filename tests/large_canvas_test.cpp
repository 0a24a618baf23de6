// A large canvas is made on a second thread while the faces decode, and the
// exact faces and reflection are drawn in parts side by side. The picture
// must stay what one thread draws: the box on a canvas too small for either
// equals the box on the large canvas, where it sits centred on white. (In
// the smooth mode the canvas's edges cut the faces' soft edges, so the
// exact mode is the one compared.)
#include "platform/pixels/split_work.h"
#include "tests/fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace pakuma {
namespace {

struct Case {
    const char* name;
    std::function<void(BoxParams&)> change;
    bool missingLeft = false;
    bool missingRight = false;
};

const Case kCases[] = {
    {"defaults", [](BoxParams&) {}},
    {"no_reflection", [](BoxParams& p) { p.useReflection = 0; }},
    {"no_effects", [](BoxParams& p) { p.useShadow = p.useReflection = 0; }},
    {"reflection_longer_than_the_face", [](BoxParams& p) { p.reflectionLength = 600; }},
    {"steep_faces", [](BoxParams& p) { p.leftPercent = 20; p.rightPercent = 35; p.rightWidth = 900; }},
    {"unreadable_right", [](BoxParams&) {}, false, true},
    {"unreadable_left", [](BoxParams&) {}, true, false},
};

class LargeCanvas : public testing::TestWithParam<Case> {};

// Renders with the case's settings on a canvas of the given size (the box
// picture's own when empty) and returns the canvas.
QImage Rendered(const Case& c, QSize canvas, QStringList& messages)
{
    test::RenderFixture f;
    BoxParams p;
    c.change(p);
    f.Configure(p, 1, 1);
    f.SetFaces(test::PatternImage(23, 170), test::PhotoLikeImage(401, 613));
    if (c.missingLeft)
        f.leftPath += QStringLiteral(".missing");
    if (c.missingRight)
        f.rightPath += QStringLiteral(".missing");
    f.renderer.SetImagePaths(f.leftPath, f.rightPath);
    if (canvas.isEmpty()) {
        const BoxLayout l = f.renderer.Layout();
        canvas = QSize(static_cast<int>(l.boxW), static_cast<int>(l.boxH));
    }
    f.renderer.SetSize(canvas.width(), canvas.height());
    // Twice, as the window does: the second render reuses the canvas.
    f.RenderFromStart();
    f.RenderFromStart();
    messages = f.sink.messages;
    return f.CanvasImage();
}

TEST_P(LargeCanvas, BoxAsOnItsOwnCanvasCentredOnWhite)
{
    const Case& c = GetParam();
    QStringList smallMessages, largeMessages;
    const QImage box = Rendered(c, {}, smallMessages);
    const QSize large(4100, 2100);
    ASSERT_GE(std::int64_t{large.width()} * large.height(), CBoxRenderer::kCanvasMadeAside);
    const QImage canvas = Rendered(c, large, largeMessages);
    ASSERT_FALSE(box.isNull());
    ASSERT_EQ(canvas.size(), large);
    EXPECT_EQ(largeMessages, smallMessages);
    const QPoint at((large.width() - box.width()) / 2, (large.height() - box.height()) / 2);
    int differing = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            const QPoint inBox = QPoint(x, y) - at;
            const QRgb expected = box.rect().contains(inBox) ? box.pixel(inBox) : qRgb(255, 255, 255);
            differing += (row[x] & 0xFFFFFFu) != (expected & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(differing, 0);
}

// Where no second thread can be had, the canvas and the halves are made on
// the render's own thread, and the picture and messages stay the same.
TEST_P(LargeCanvas, SameWhenNoThreadCanBeStarted)
{
    const Case& c = GetParam();
    QStringList withThreads, alone;
    const QSize large(4100, 2100);
    const QImage expected = Rendered(c, large, withThreads);
    gRefuseThreadStarts = true;
    const QImage canvas = Rendered(c, large, alone);
    gRefuseThreadStarts = false;
    EXPECT_EQ(alone, withThreads);
    EXPECT_EQ(canvas, expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, LargeCanvas, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// In a child: becomes a user allowed no more processes (root's limits are
// not enforced) and renders on its one thread; exits 0 when the picture
// and messages are the expected ones.
[[noreturn]] void RenderAloneAndExit(QSize canvas, const QImage& expected, const QStringList& messages)
{
    alarm(120);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::_Exit(2);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0)
        std::_Exit(3);
    QStringList alone;
    const QImage canvasImage = Rendered(kCases[0], canvas, alone);
    std::_Exit(canvasImage == expected && alone == messages ? 0 : 1);
}

// The system's own refusal to start a thread: the large canvas is rendered
// on the one thread instead of aborting.
TEST(LargeCanvasThreads, RendersUnderAProcessLimit)
{
    QStringList messages;
    const QSize large(4100, 2100);
    const QImage expected = Rendered(kCases[0], large, messages);
    EXPECT_EXIT(RenderAloneAndExit(large, expected, messages), testing::ExitedWithCode(0), "");
}

// Surfaces and buffers that cannot be had, as when memory runs out.
class ShortOfMemory : public CBoxRenderer {
public:
    enum class Short { Nothing, Canvas, Scratch, FaceBuffer };
    Short what = Short::Nothing;

protected:
    void CreateSurfaces(bool first) override
    {
        CBoxRenderer::CreateSurfaces(first);
        if (what == Short::Canvas)
            CanvasSurface() = Surface();
    }
    void PrepareScratch(std::int64_t drawnRight) override
    {
        CBoxRenderer::PrepareScratch(drawnRight);
        if (what == Short::Scratch)
            Scratch() = Surface();
    }
    void DrawFaceColumns(const Image& image, std::int64_t faceWidth, std::span<const StretchedColumn> columns) override
    {
        if (what == Short::FaceBuffer)
            throw std::bad_alloc();
        CBoxRenderer::DrawFaceColumns(image, faceWidth, columns);
    }
};

class RenderShortOfMemory : public testing::TestWithParam<ShortOfMemory::Short> {};

// No white or partial picture: the render fails with the reason, Save
// refuses and writes nothing, and the next render with memory succeeds.
TEST_P(RenderShortOfMemory, FailsAndSavesNothing)
{
    test::RenderFixture f;
    f.SetFaces(test::PatternImage(23, 170), test::PhotoLikeImage(401, 613));
    ShortOfMemory renderer;
    ApplyParams(renderer, BoxParams{});
    renderer.SetImagePaths(f.leftPath, f.rightPath);
    renderer.SetSize(300, 400);
    renderer.what = GetParam();
    const RenderOutcome failed = renderer.Render();
    EXPECT_EQ(failed.failure, QStringLiteral("not enough memory for a 300 \u00D7 400 picture"));
    EXPECT_TRUE(renderer.Canvas().IsNull());
    const QString path = f.dir.filePath(QStringLiteral("box.png"));
    EXPECT_FALSE(renderer.Save(path));
    EXPECT_EQ(renderer.SaveFailure(), failed.failure);
    EXPECT_FALSE(QFile::exists(path));
    renderer.what = ShortOfMemory::Short::Nothing;
    EXPECT_TRUE(renderer.Render().Drawn());
    EXPECT_TRUE(renderer.Save(path));
}

std::string ShortName(const testing::TestParamInfo<ShortOfMemory::Short>& info)
{
    static const char* const kNames[] = {"nothing", "canvas", "scratch", "face_buffer"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Buffers, RenderShortOfMemory,
                         testing::Values(ShortOfMemory::Short::Canvas, ShortOfMemory::Short::Scratch,
                                         ShortOfMemory::Short::FaceBuffer),
                         ShortName);

// Draws each face column on its own, which keeps every drawing small
// enough for one thread.
class ColumnByColumnRenderer : public CBoxRenderer {
protected:
    void DrawFaceColumns(const Image& image, std::int64_t faceWidth,
                         std::span<const StretchedColumn> columns) override
    {
        for (const StretchedColumn& column : columns)
            StretchColumns(CanvasSurface(), image, faceWidth, {&column, 1});
    }
};

// The reflected pixel j rows below a column's bottom row, from the pixel j
// rows above it, worked out afresh.
QRgb Reflected(QRgb face, std::int64_t j, std::int64_t length, std::int64_t intensity)
{
    const int m = std::min({qRed(face), qGreen(face), qBlue(face)});
    const std::int64_t lo = (255 - m) * (255 - intensity) / 255;
    const double v = static_cast<double>(255 - lo - m) / static_cast<double>(length) * static_cast<double>(j)
        + static_cast<double>(lo);
    const auto lighten = [v](int c) { return static_cast<int>(std::clamp(std::trunc(c + v), 0.0, 255.0)); };
    return qRgb(lighten(qRed(face)), lighten(qGreen(face)), lighten(qBlue(face)));
}

// A box whose faces and reflection are each large enough to be drawn in two
// halves: the faces equal those drawn column by column, and every reflected
// pixel is its face pixel lightened.
TEST(LargeDrawing, FacesAndReflectionInHalvesAsDrawnWhole)
{
    BoxParams p;
    p.totalHeight = 1400;
    p.leftWidth = 150;
    p.rightWidth = 1000;
    p.reflectionLength = 1000;
    p.useShadow = 0;
    const QSize canvas(1500, 2500);
    test::RenderFixture f;
    f.Configure(p, canvas.width(), canvas.height());
    f.SetFaces(test::PatternImage(23, 170), test::PhotoLikeImage(401, 613));
    const BoxLayout l = f.renderer.Layout();
    ASSERT_GE((p.leftWidth + p.rightWidth) * std::int64_t{p.reflectionLength}, kSharedWorkPixels);

    p.useReflection = 0;
    ColumnByColumnRenderer faces;
    ApplyParams(faces, p);
    faces.SetImagePaths(f.leftPath, f.rightPath);
    faces.SetSize(canvas.width(), canvas.height());
    faces.Render();
    f.renderer.SetSwitches(false, false);
    f.RenderFromStart();
    ASSERT_EQ(f.CanvasImage(), faces.Canvas().Image());

    f.renderer.SetSwitches(false, true);
    f.RenderFromStart();
    const QImage face = faces.Canvas().Image();
    const QImage reflected = f.CanvasImage();
    // Each canvas column's bottom row, or none.
    std::vector<std::int64_t> bottom(static_cast<std::size_t>(canvas.width()), -1);
    const std::int64_t lowest = l.cY + p.totalHeight - 1;
    for (std::int64_t i = 0; i < p.rightWidth; ++i)
        bottom[static_cast<std::size_t>(l.xF + i)] = lowest - l.dR * i / p.rightWidth;
    for (std::int64_t c = 0; c < p.leftWidth; ++c)
        bottom[static_cast<std::size_t>(l.xL + c)] = lowest - l.dL * (p.leftWidth - c) / p.leftWidth;
    int differing = 0;
    for (int x = 0; x < canvas.width(); ++x) {
        const std::int64_t b = bottom[static_cast<std::size_t>(x)];
        for (int y = 0; y < canvas.height(); ++y) {
            const std::int64_t j = y - b;
            const QRgb expected = b >= 0 && j >= 0 && j < p.reflectionLength
                ? Reflected(face.pixel(x, static_cast<int>(b - j)), j, p.reflectionLength, p.reflectionIntensity)
                : face.pixel(x, y);
            differing += (reflected.pixel(x, y) & 0xFFFFFFu) != (expected & 0xFFFFFFu);
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace pakuma
