// A large canvas is made on a second thread while the faces decode, and the
// exact faces and reflection are drawn in parts side by side. The picture
// must stay what one thread draws: the box on a canvas too small for either
// equals the box on the large canvas, where it sits centred on white. (In
// the smooth mode the canvas's edges cut the faces' soft edges, so the
// exact mode is the one compared.)
#include "tests/fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(Settings, LargeCanvas, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

} // namespace
} // namespace pakuma
