/*
 * Checks three pixel tools against worked numbers and against one another. Surface is the canvas:
 * reads outside it give white, writes outside it change nothing, blends and copies clip at its
 * edges, and a dirty rectangle tracks what has been drawn. PolygonFiller fills polygons onto a
 * surface, either exactly or anti-aliased, and can be cut at a right-hand column. StretchImage and
 * StretchColumns draw an image scaled to the nearest pixel, either as a whole face or as a list of
 * columns. Most of the stretch tests compare a batched or two-thread drawing with the same columns
 * drawn one at a time.
 */
#include "platform/pixels/nearest_stretch.h"
#include "platform/pixels/polygon_filler.h"
#include "platform/pixels/split_work.h"
#include "platform/pixels/surface.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace pakuma {
namespace {

// EXPECT is used here because gtest's fatal ASSERT works only in functions returning void. A
// failed Create is recorded, and the surface is still returned.
Surface MakeSurface(int w, int h)
{
    Surface s;
    EXPECT_TRUE(s.Create(w, h));
    return s;
}

TEST(Surface, ReadsOutsideAreWhiteAndWritesOutsideChangeNothing)
{
    Surface s = MakeSurface(4, 3);
    s.SetPixel(1, 1, MakeColorRef(10, 20, 30));
    // One point just past each of the four edges: the black written there must not appear, and the
    // read must still give white.
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{-1, 0}, {4, 0}, {0, -1}, {0, 3}}}) {
        s.SetPixel(x, y, 0);
        EXPECT_EQ(s.Pixel(x, y), kWhite);
    }
    EXPECT_EQ(s.Pixel(1, 1), MakeColorRef(10, 20, 30));
    EXPECT_EQ(RedOf(s.Pixel(1, 1)), 10);
    EXPECT_EQ(BlueOf(s.Pixel(1, 1)), 30);
    EXPECT_EQ(s.Pixel(0, 0), kWhite);
}

// Whitening a left strip leaves the rest as drawn and still counted as drawn
// on, so that whitening again later reaches it.
TEST(Surface, WhiteningALeftStripKeepsTheRestDirty)
{
    Surface s = MakeSurface(8, 4);
    const ColorRef ink = MakeColorRef(1, 2, 3);
    // Column x gets ink in row x % 4, so every column and all four rows are drawn, and the dirty
    // rectangle starts as the whole 8×4 surface.
    for (int x = 0; x < 8; ++x)
        s.SetPixel(x, x % 4, ink);
    s.FillWhiteLeftOf(3);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(s.Pixel(x, x % 4), x < 3 ? kWhite : ink) << x;
    // Columns 3 to 7 keep their ink, so the dirty rectangle narrows to x 3, width 5, and keeps all
    // four rows.
    EXPECT_EQ(s.DirtyRect().x, 3);
    EXPECT_EQ(s.DirtyRect().width, 5);
    EXPECT_EQ(s.DirtyRect().height, 4);
    s.FillWhiteLeftOf(6);
    // (5, 1) held ink and is now left of column 6; (6, 2) is not, so it keeps its ink.
    EXPECT_EQ(s.Pixel(5, 1), kWhite);
    EXPECT_EQ(s.Pixel(6, 2), ink);
    EXPECT_EQ(s.DirtyRect().x, 6);
    // A column past the width whitens everything and leaves nothing dirty.
    s.FillWhiteLeftOf(100);
    EXPECT_EQ(s.Pixel(7, 3), kWhite);
    EXPECT_TRUE(IsEmpty(s.DirtyRect()));
}

TEST(Surface, RefusesEmptyAndExcessiveSizes)
{
    Surface s;
    EXPECT_FALSE(s.Create(0, 10));
    EXPECT_FALSE(s.Create(10, -1));
    EXPECT_FALSE(s.Create(1'000'000, 1'000'000));
    EXPECT_TRUE(s.IsNull());
    s.SetPixel(0, 0, 0); // a null surface ignores drawing
    EXPECT_EQ(s.Pixel(0, 0), kWhite);
}

// The cases fit src·100/255 + dst·155/255 with the fraction dropped. For example, 168 over 255
// gives 56325/255 ≈ 220.9, and 220 is expected.
TEST(Surface, BlendIsOneHundredOf255)
{
    struct Case { int src, dst, expected; };
    for (const Case c : {Case{0, 255, 155}, Case{255, 0, 100}, Case{168, 255, 220}, Case{255, 255, 255},
                         Case{0, 0, 0}}) {
        Surface dst = MakeSurface(3, 3);
        Surface src = MakeSurface(3, 3);
        dst.SetPixel(1, 1, Grey(c.dst));
        src.SetPixel(1, 1, Grey(c.src));
        dst.BlendFrom(src, {1, 1, 1, 1}, 100);
        EXPECT_EQ(dst.Pixel(1, 1), Grey(c.expected)) << c.src << " over " << c.dst;
    }
}

TEST(Surface, CopyClipsAtBothSurfaces)
{
    Surface src = MakeSurface(4, 4);
    // Each source pixel carries its own x and y as red and green, so a copied value shows where it
    // came from.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.SetPixel(x, y, MakeColorRef(x, y, 0));
    Surface dst = MakeSurface(3, 3);
    // The 4×4 block from source (-1, 2) lands with its corner at (1, 0). Destination (1, 0) would
    // take source (-1, 2) and stays white. (2, 0) and (2, 1) take source (0, 2) and (0, 3). (2, 2)
    // would take source row 4, which does not exist.
    dst.CopyFrom(src, {-1, 2, 4, 4}, 1, 0); // source column -1 and rows 4, 5 do not exist
    EXPECT_EQ(dst.Pixel(1, 0), kWhite);
    EXPECT_EQ(dst.Pixel(2, 0), MakeColorRef(0, 2, 0));
    EXPECT_EQ(dst.Pixel(2, 1), MakeColorRef(0, 3, 0));
    EXPECT_EQ(dst.Pixel(2, 2), kWhite);
}

int CountNonWhite(const Surface& s)
{
    int count = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            count += s.Pixel(x, y) != kWhite;
    return count;
}

TEST(PolygonFiller, AxisAlignedQuadEqualsItsRectangleBoundaryIncluded)
{
    Surface s = MakeSurface(50, 60);
    {
        // The inner block ends the filler's life before the surface is read.
        PolygonFiller filler(s);
        const std::array<Point64, 4> quad{{{10, 20}, {30, 20}, {30, 40}, {10, 40}}};
        filler.Fill(quad, Grey(77));
    }
    // Both the columns 10 to 30 and the rows 20 to 40 are inclusive, giving 21 × 21 = 441 pixels
    // and none outside them.
    EXPECT_EQ(CountNonWhite(s), 21 * 21);
    for (int y = 20; y <= 40; ++y)
        for (int x = 10; x <= 30; ++x)
            ASSERT_EQ(s.Pixel(x, y), Grey(77)) << x << "," << y;
}

TEST(PolygonFiller, FarCornersFillTheSameAsNearOnes)
{
    Surface near = MakeSurface(40, 30);
    Surface far = MakeSurface(40, 30);
    {
        PolygonFiller a(near);
        // x from -3 to 45 clips to the 40 columns, and rows 5 to 12 inclusive make 8, giving 320
        // pixels.
        const std::array<Point64, 4> quad{{{-3, 5}, {45, 5}, {45, 12}, {-3, 12}}};
        a.Fill(quad, Grey(9));
        PolygonFiller b(far);
        // With 2^40, the corners lie far beyond the surface, and they must clip to the same 320
        // pixels as the near ones.
        const std::int64_t huge = std::int64_t{1} << 40;
        const std::array<Point64, 4> wide{{{-huge, 5}, {huge, 5}, {huge, 12}, {-huge, 12}}};
        b.Fill(wide, Grey(9));
    }
    EXPECT_EQ(near.Image(), far.Image());
    EXPECT_EQ(CountNonWhite(far), 40 * 8);
}

// Anti-aliased polygons are cut short just outside the drawn columns before
// they are rasterised; what shows must be what the whole polygon gives
// (the rasteriser's rounding along a cut edge may move a value by 1).
TEST(PolygonFiller, AntialiasedFillCutAtTheRightClipShowsAsTheWholePolygon)
{
    constexpr int kRight = 37;
    const std::vector<std::vector<Point64>> polygons{
        {{30, 25}, {5, 22}, {5, 20}, {8, 18}, {120, 4}, {150, 25}},      // a shallow band reaching far right
        {{kRight + 1, 3}, {kRight - 1, 27}, {kRight + 3, 27}},            // edges just across the clip
        {{-3000, 10}, {3000, 12}, {3000, 14}, {-3000, 16}},               // far corners on both sides
        {{kRight, -40}, {kRight + 60, 15}, {kRight, 70}, {kRight - 9, 15}}, // a tip on the clip column
    };
    for (std::size_t n = 0; n < polygons.size(); ++n) {
        Surface cut = MakeSurface(60, 30);
        Surface whole = MakeSurface(60, 30);
        {
            PolygonFiller a(cut);
            a.SetAntialiased(true);
            a.ClipRight(kRight);
            a.Fill(polygons[n], Grey(40));
            PolygonFiller b(whole);
            b.SetAntialiased(true);
            b.Fill(polygons[n], Grey(40));
        }
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 60; ++x) {
                const int shown = RedOf(cut.Pixel(x, y));
                if (x >= kRight)
                    ASSERT_EQ(shown, 255) << "polygon " << n << " at " << x << "," << y;
                else
                    ASSERT_NEAR(shown, RedOf(whole.Pixel(x, y)), 1) << "polygon " << n << " at " << x << "," << y;
            }
        }
        // Each polygon reaches left of the clip, so the cut fill must still draw something.
        EXPECT_GT(CountNonWhite(cut), 0) << "polygon " << n;
    }
}

TEST(NearestStretch, ColumnEqualsThatColumnOfTheWholeStretch)
{
    QImage pattern(13, 29, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x * 19, y * 8, 3));
    const Image image(pattern);
    struct Case { int faceWidth, height, top; };
    // The widths shrink, enlarge or keep the 13 source columns, and the negative tops start the
    // face above the surface, so both calls must drop the same rows.
    for (const Case c : {Case{5, 70, 0}, Case{40, 11, 3}, Case{13, 29, -7}, Case{7, 200, -50}}) {
        Surface whole = MakeSurface(60, 80);
        ASSERT_TRUE(StretchImage(whole, image, {0, c.top, c.faceWidth, c.height}));
        for (int col = 0; col < c.faceWidth; ++col) {
            Surface one = MakeSurface(60, 80);
            const StretchedColumn only{col, col, c.top, c.height};
            ASSERT_TRUE(StretchColumns(one, image, c.faceWidth, {&only, 1}));
            for (int y = 0; y < 80; ++y)
                ASSERT_EQ(one.Pixel(col, y), whole.Pixel(col, y)) << c.faceWidth << "x" << c.height << " col " << col;
        }
    }
}

// Columns drawn together, as a face draws them, equal each drawn alone:
// neighbours that share their top and height are drawn as one piece of a
// row, and that must not change a pixel wherever the pieces begin and end.
TEST(NearestStretch, ColumnsTogetherEqualEachAlone)
{
    QImage pattern(17, 23, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x * 13, y * 11, (x + y) * 5));
    const Image image(pattern);
    struct Case { const char* name; int faceWidth; std::vector<StretchedColumn> columns; };
    // Column k starts s = slant·k/faceWidth rows lower and is 2s shorter. Integer division gives
    // runs of equal s: with width 9 and slant 7, s is 0, 0, 1, 2, 3, 3, 4, 5, 6, so columns 0–1
    // and 4–5 share their top and height.
    const auto slanted = [](int faceWidth, std::int64_t firstX, std::int64_t top, std::int64_t height, int slant,
                            std::int64_t rowLimit) {
        std::vector<StretchedColumn> columns;
        for (int k = 0; k < faceWidth; ++k) {
            const std::int64_t s = std::int64_t{slant} * k / faceWidth;
            columns.push_back({k, firstX + k, top + s, height - 2 * s, rowLimit});
        }
        return columns;
    };
    // A row limit of 1000 is beyond the 60-row surface. The last two cases break runs with face
    // columns out of order, repeated, outside 0 to 16, of height 0, and with row limits of their
    // own.
    const Case cases[] = {
        {"shrunk across, slanted", 9, slanted(9, 2, 1, 40, 7, 1000)},
        {"enlarged across, slanted", 40, slanted(40, 3, 0, 36, 5, 1000)},
        {"same width, upright", 17, slanted(17, 0, 4, 30, 0, 1000)},
        {"above and below the surface", 30, slanted(30, 5, -9, 70, 11, 1000)},
        {"cut at the working height", 25, slanted(25, 1, 2, 50, 6, 31)},
        {"off the surface left and right", 60, slanted(60, -12, 3, 20, 4, 1000)},
        {"heights differing below the surface", 17,
         {{0, 3, 5, 80}, {1, 4, 5, 81}, {2, 5, 5, 95}, {3, 6, 5, 95}, {4, 7, 5, 95, 70}, {5, 8, 5, 96, 70}}},
        {"gaps and repeats", 17,
         {{0, 4, 2, 20}, {1, 5, 2, 20}, {3, 6, 2, 20}, {2, 8, 2, 20}, {2, 9, 2, 20}, {4, 10, 3, 20}, {5, 11, 2, 20},
          {6, 12, 2, 22}, {7, 13, 2, 22, 5}, {8, 14, 2, 22}, {-1, 15, 2, 22}, {17, 16, 2, 22}, {9, 17, 2, 0}}},
    };
    for (const Case& c : cases) {
        Surface together = MakeSurface(45, 60);
        ASSERT_TRUE(StretchColumns(together, image, c.faceWidth, c.columns));
        Surface alone = MakeSurface(45, 60);
        for (const StretchedColumn& column : c.columns)
            ASSERT_TRUE(StretchColumns(alone, image, c.faceWidth, {&column, 1}));
        EXPECT_EQ(together.Image(), alone.Image()) << c.name;
        // Batching must also mark the same area as drawn, so the dirty rectangles are compared
        // field by field.
        const auto corners = [](const Rect64& r) { return std::array{r.x, r.y, r.width, r.height}; };
        EXPECT_EQ(corners(together.DirtyRect()), corners(alone.DirtyRect())) << c.name;
    }
}

// A face with enough pixels is drawn as two halves on two threads; it must
// equal its columns drawn one by one.
TEST(NearestStretch, FaceDrawnInHalvesEqualsItsColumnsAlone)
{
    QImage pattern(300, 410, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
    const Image image(pattern);
    std::vector<StretchedColumn> columns;
    std::int64_t pixels = 0;
    for (int k = 0; k < 1200; ++k) {
        // s runs from 0 to 69, so heights fall from 1080 to 942. The face spans columns 30 to 1229
        // and rows 5 to 1084, inside the 1300×1100 surface.
        const std::int64_t s = std::int64_t{70} * k / 1200;
        columns.push_back({k, 30 + k, 5 + s, 1080 - 2 * s});
        pixels += 1080 - 2 * s;
    }
    // Stops the test if the face falls below the threshold, so that the drawing really takes the
    // two-thread path.
    ASSERT_GE(pixels, kSharedWorkPixels);
    Surface together = MakeSurface(1300, 1100);
    ASSERT_TRUE(StretchColumns(together, image, 1200, columns));
    Surface alone = MakeSurface(1300, 1100);
    for (const StretchedColumn& column : columns)
        ASSERT_TRUE(StretchColumns(alone, image, 1200, {&column, 1}));
    EXPECT_EQ(together.Image(), alone.Image());
}

TEST(NearestStretch, EmptyImageReportsFailure)
{
    Surface s = MakeSurface(5, 5);
    EXPECT_FALSE(StretchImage(s, Image(), {0, 0, 5, 5}));
    const StretchedColumn only{0, 0, 0, 5};
    EXPECT_FALSE(StretchColumns(s, Image(), 5, {&only, 1}));
}

TEST(NearestStretch, SamplesThePixelUnderEachCentre)
{
    // Shrinking 4 columns to 2 takes source columns 1 and 3; enlarging 2 to 4
    // repeats each source column twice.
    EXPECT_EQ(NearestStep(4, 2, 0).Index(), 1);
    // The expected values fit sampling each target pixel at its centre, (i + 0.5)·4/2 in the
    // source, which gives 1.0 and 3.0 for pixels 1 and 3.
    EXPECT_EQ(NearestStep(4, 2, 1).Index(), 3);
    // When enlarging, the centres fall at 0.25, 0.75, 1.25 and 1.75, two in each source pixel;
    // Next moves to the following target pixel.
    NearestStep up(2, 4, 0);
    std::array<std::int64_t, 4> got{};
    for (auto& g : got) {
        g = up.Index();
        up.Next();
    }
    EXPECT_EQ(got, (std::array<std::int64_t, 4>{0, 0, 1, 1}));
}

} // namespace
} // namespace pakuma
