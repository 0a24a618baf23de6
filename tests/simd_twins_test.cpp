// Every SIMD kernel against its plain C++ twin on the same random data:
// the words must agree exactly, at widths on both sides of the lanes'
// 16-bit limit.
#include "platform/pixels/area_stretch.h"
#include "platform/pixels/simd.h"
#include "platform/pixels/surface.h"
#include "render/smooth_reflection.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace pakuma {
namespace {

// A fixed sequence, so that a failure repeats.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return static_cast<std::uint32_t>(m_state >> 16);
    }

private:
    std::uint64_t m_state;
};

Image RandomImage(std::int64_t width, std::int64_t height, std::uint64_t seed)
{
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    Noise noise(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = noise.Next() | 0xFF000000u;
    }
    return Image(std::move(image));
}

// Where two runs of words first differ; -1 where they are the same.
std::int64_t FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return static_cast<std::int64_t>(std::min(a.size(), b.size()));
    const auto [at, _] = std::mismatch(a.begin(), a.end(), b.begin());
    return at == a.end() ? -1 : at - a.begin();
}

struct AreaCase {
    const char* what;
    std::int64_t width, height;  // the image
    std::int64_t faceWidth;      // columns across
    std::int64_t first, end;     // the face columns averaged
    std::int64_t columnHeight;   // each column stretched to
};

// Each face column, stretched down with a row above and below it, as the
// given kernels make it.
std::vector<std::uint32_t> AreaWords(const Image& image, const AreaCase& c, Simd simd)
{
    const AreaColumns columns(image, c.faceWidth, c.first, c.end, simd);
    const std::int64_t rows = c.columnHeight + 2;
    std::vector<std::uint32_t> out(static_cast<std::size_t>((c.end - c.first) * rows));
    for (std::int64_t k = c.first; k < c.end; ++k)
        columns.Column(k, c.columnHeight, -1, c.columnHeight + 1, out.data() + (k - c.first) * rows);
    return out;
}

TEST(SimdTwins, AreaStretchKernelsAgreeWithThePlainOnes)
{
    const AreaCase cases[] = {
        {"one pixel", 1, 1, 1, 0, 1, 1},
        {"enlarged both ways", 7, 5, 23, 0, 23, 17},
        {"reduced both ways, odd sizes", 301, 203, 97, 0, 97, 61},
        {"rows not a multiple of four", 64, 7, 64, 0, 64, 7},
        {"widest the 16-bit lanes take", 32767, 3, 1000, 100, 160, 5},
        {"first width past the lanes", 32768, 3, 1000, 100, 160, 5},
        {"face wider than the lanes", 40000, 2, 40001, 20000, 20100, 3},
        {"rows added in several 31-bit runs", 70000, 260, 3, 0, 3, 1},
        {"sums kept shifted right", 8500000, 2, 2, 0, 2, 1},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Image image = RandomImage(c.width, c.height, static_cast<std::uint64_t>(c.width * 31 + c.height));
        ASSERT_FALSE(image.IsEmpty());
        const std::vector<std::uint32_t> plain = AreaWords(image, c, Simd::Plain);
        for (const Simd simd : BuiltSimd()) {
            SCOPED_TRACE(static_cast<int>(simd));
            EXPECT_EQ(FirstDifference(AreaWords(image, c, simd), plain), -1);
        }
    }
}

struct ReflectionCase {
    const char* what;
    std::int64_t canvasWidth, canvasHeight;
    FaceShape face;
    std::int64_t length, intensity;
};

// The canvas after the face's reflection is drawn by the given kernels.
std::vector<std::uint32_t> ReflectedWords(const ReflectionCase& c, Simd simd)
{
    Surface canvas;
    EXPECT_TRUE(canvas.Create(c.canvasWidth, c.canvasHeight));
    const Surface::Pixels px = canvas.Lock({0, 0, c.canvasWidth, c.canvasHeight});
    Noise noise(static_cast<std::uint64_t>(c.canvasWidth * 7 + c.length));
    for (std::int64_t y = 0; y < c.canvasHeight; ++y)
        for (std::int64_t x = 0; x < c.canvasWidth; ++x)
            px.At(x, y) = noise.Next() | 0xFF000000u;
    const auto words = [&canvas] {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < canvas.Height(); ++y)
            out.insert(out.end(), canvas.Row(y), canvas.Row(y) + canvas.Width());
        return out;
    };
    const std::vector<std::uint32_t> before = words();
    ReflectSmoothFace(canvas, c.face, 0, c.face.width, c.length, c.intensity, simd);
    const std::vector<std::uint32_t> after = words();
    EXPECT_NE(after, before) << "no reflection was drawn";
    return after;
}

TEST(SimdTwins, ReflectionKernelsAgreeWithThePlainOnes)
{
    // FaceShape: first x, width, top, height, shortening, far edge first,
    // perspective. Intensity 0 lifts the reflection wholly to white, which
    // leaves the canvas as it was, so every case has more.
    const ReflectionCase cases[] = {
        {"level bottom edge", 40, 90, {5, 30, 4, 40, 0, false, false}, 37, 128},
        {"slanted, far edge first, faint", 60, 120, {3, 50, 10, 50, 17, true, false}, 41, 20},
        {"slanted, in perspective", 60, 120, {3, 50, 10, 50, 23, false, true}, 33, 255},
        {"short reflection", 20, 40, {0, 20, 2, 20, 5, false, false}, 3, 200},
        {"reflection past the canvas's end", 30, 50, {2, 25, 0, 40, 9, true, true}, 60, 90},
        {"face partly off the canvas", 30, 60, {-7, 40, -5, 35, 11, false, false}, 29, 64},
        {"steep bottom edge", 8, 200, {0, 8, 0, 30, 25, false, false}, 80, 128},
    };
    for (const ReflectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint32_t> plain = ReflectedWords(c, Simd::Plain);
        for (const Simd simd : BuiltSimd()) {
            SCOPED_TRACE(static_cast<int>(simd));
            EXPECT_EQ(FirstDifference(ReflectedWords(c, simd), plain), -1);
        }
    }
}

// The drawing picks the widest kernels built; a machine with SSE2 must
// not quietly fall back to the plain ones.
TEST(SimdTwins, TheWidestBuiltKernelsAreChosen)
{
    EXPECT_EQ(BuiltSimd().front(), Simd::Plain);
    EXPECT_EQ(ChosenSimd(), BuiltSimd().back());
#ifdef __SSE2__
    EXPECT_EQ(ChosenSimd(), Simd::Sse2);
#endif
}

} // namespace
} // namespace pakuma
