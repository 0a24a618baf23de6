/*
 * Checks CrtRandom's first draws and the shadow bands the renderer paints: the greys at the band
 * tips, their bounds at intensity 0 and 255, and how noise drawn from CrtRandom carries over
 * between renders and is separate for each renderer. Renders go through test::RenderFixture with
 * small solid faces. TipGreys reads one pixel per band from the layout's cX, cY, dL and theta,
 * while the other tests compare whole canvases to show the picture only shifts with the canvas
 * size.
 */
#include "render/crt_random.h"
#include "tests/fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pakuma {
namespace {

using test::GreyAt;
using test::RenderFixture;

TEST(CrtRandom, FollowsTheClassicSequence)
{
    CrtRandom random;
    std::vector<int> first;
    for (int i = 0; i < 5; ++i)
        first.push_back(random.Next());
    EXPECT_EQ(first, (std::vector<int>{41, 18467, 6334, 26500, 19169}));
}

// Greys of the band tips, band 0 (farthest from the box) first.
std::vector<int> TipGreys(const BoxParams& p, int canvasW, int canvasH)
{
    RenderFixture f;
    f.Configure(p, canvasW, canvasH);
    f.SetFaces(test::SolidImage(4, 4, Qt::darkBlue), test::SolidImage(4, 4, Qt::darkBlue));
    f.RenderFromStart();
    const BoxLayout l = f.renderer.Layout();
    // Capped at 10000 so an extreme layout cannot make the loop run without bound.
    const std::int64_t n = std::min<std::int64_t>(l.dx, 10000);
    const double tanTheta = std::tan(l.theta);
    std::vector<int> greys;
    for (std::int64_t i = 0; i < n; ++i) {
        // The tip of band i lies above the box bottom, cY + totalHeight, by dL + (n - i)·tanθ.
        // Band 0, the farthest, therefore has the smallest y.
        const std::int64_t tipY = l.cY + p.totalHeight - static_cast<std::int64_t>(l.dL + (n - i) * tanTheta);
        greys.push_back(GreyAt(f.CanvasImage(), static_cast<int>(l.cX + i), static_cast<int>(tipY)));
    }
    return greys;
}

TEST(ShadowBands, DefaultGreysWithTheFirstRendersNoise)
{
    const std::vector<int> greys = TipGreys(BoxParams{}, 1000, 600);
    // The default params give 24 bands.
    ASSERT_EQ(greys.size(), 24u);
    // 255, 251, 247, 243, 240 before the noise 1, 2, 4, 0, 4.
    EXPECT_EQ(std::vector<int>(greys.begin(), greys.begin() + 5), (std::vector<int>{254, 249, 243, 243, 236}));
    // The band next to the box is trunc(165 + 3.75) = 168 less at most 4.
    EXPECT_GE(greys.back(), 164);
    EXPECT_LE(greys.back(), 168);
}

TEST(ShadowBands, IntensityZeroIsAlmostWhite)
{
    BoxParams p;
    p.shadowIntensity = 0;
    for (int g : TipGreys(p, 1000, 600)) {
        EXPECT_GE(g, 251);
        EXPECT_LE(g, 255);
    }
}

TEST(ShadowBands, FullIntensityNeverGoesBelowBlack)
{
    BoxParams p;
    p.shadowIntensity = 255;
    p.shadowLength = 100;
    const std::vector<int> greys = TipGreys(p, 1000, 600);
    ASSERT_GE(greys.size(), 64u);
    EXPECT_GE(greys.back(), 0);
    // At full intensity the last band reaches at most 3 but is never below 0.
    EXPECT_LE(greys.back(), 3);
}

QImage RenderedCanvas(const BoxParams& p, int w, int h, bool restartNoise = true)
{
    RenderFixture f;
    f.Configure(p, w, h);
    f.SetFaces(test::SolidImage(4, 4, Qt::darkGreen), test::SolidImage(4, 4, Qt::darkRed));
    // Reseeding makes two separate renders draw the same noise, so their canvases can be compared.
    if (restartNoise)
        f.renderer.SeedNoise(1);
    f.renderer.Render();
    return f.CanvasImage();
}

TEST(ShadowBands, AnglesZeroAndOneCastTheSameShadow)
{
    BoxParams zero, one;
    zero.shadowAngle = 0;
    one.shadowAngle = 1;
    EXPECT_EQ(RenderedCanvas(zero, 600, 400), RenderedCanvas(one, 600, 400));
}

TEST(ShadowBands, NoiseContinuesFromRenderToRender)
{
    RenderFixture f;
    f.Configure(BoxParams{}, 600, 400);
    f.SetFaces(test::SolidImage(4, 4, Qt::darkGreen), test::SolidImage(4, 4, Qt::darkRed));
    f.RenderFromStart();
    const QImage first = f.CanvasImage();
    // A second Render continues the noise sequence and so differs, while RenderFromStart below
    // begins it again.
    f.renderer.Render();
    EXPECT_NE(f.CanvasImage(), first);
    f.RenderFromStart();
    EXPECT_EQ(f.CanvasImage(), first);
}

TEST(ShadowBands, EachRendererStartsItsOwnNoise)
{
    // What a fresh process draws, even after another renderer has used up
    // part of its sequence, so renders on several threads stay independent.
    RenderFixture first, second;
    for (RenderFixture* f : {&first, &second}) {
        f->Configure(BoxParams{}, 600, 400);
        f->SetFaces(test::SolidImage(4, 4, Qt::darkGreen), test::SolidImage(4, 4, Qt::darkRed));
    }
    first.renderer.Render();
    second.renderer.Render();
    // Both renderers start their own sequence, so the same draws give equal canvases.
    EXPECT_EQ(first.CanvasImage(), second.CanvasImage());
}

TEST(ShadowShape, TheWholePictureOnlyMovesWithTheCanvas)
{
    const BoxParams p;
    const QImage big = RenderedCanvas(p, 1000, 600);
    const QImage small = RenderedCanvas(p, 700, 500);
    // Box picture at (418, 155) and at (268, 105).
    EXPECT_EQ(big.copy(418, 155, 164, 290), small.copy(268, 105, 164, 290));
}

TEST(ShadowShape, StripLeftOfTheFaceIsReplacedAndTheRightSideUntouched)
{
    BoxParams p;
    p.useReflection = 0;
    const QImage canvas = RenderedCanvas(p, 600, 400);
    // Nothing is drawn to the right of the right face, and the shadow darkens
    // some pixels left of the left face.
    const int xL = (600 - 164) / 2 + 24;
    // The left face starts at (600 - 164) / 2 + 24 = 242, so every column from 382 on must stay
    // white.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = xL + 140; x < canvas.width(); ++x)
            ASSERT_EQ(canvas.pixel(x, y), qRgb(255, 255, 255));
    int shaded = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < xL; ++x)
            shaded += GreyAt(canvas, x, y) < 255;
    EXPECT_GT(shaded, 100);
}

} // namespace
} // namespace pakuma
