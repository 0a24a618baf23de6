#pragma once

#include "platform/color_ref.h"
#include "platform/geometry.h"

#include <QImage>

#include <cstdint>

namespace pakuma {

// An off-screen 32-bit drawing surface. Reads outside it give white; writes,
// copies and blends outside it change nothing. A surface that could not be
// created (zero, negative or excessive size) is null and ignores all drawing.
class Surface {
public:
    // Larger surfaces are refused rather than risking exhaustion of memory.
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    // Makes a white surface of the given size; false leaves it null.
    bool Create(std::int64_t width, std::int64_t height);
    // The same without clearing, for working space whose old content is
    // never read.
    bool Allocate(std::int64_t width, std::int64_t height);
    void Release() { m_image = QImage(); }

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    void FillWhite();
    // Whitens the columns [from, to), clipped to the surface.
    void FillWhiteColumns(std::int64_t from, std::int64_t to);
    ColorRef Pixel(std::int64_t x, std::int64_t y) const;
    void SetPixel(std::int64_t x, std::int64_t y, ColorRef colour);

    // Copies the rectangle of src at srcRect to this surface at (dstX, dstY).
    void CopyFrom(const Surface& src, const Rect64& srcRect, std::int64_t dstX, std::int64_t dstY);

    // Blends the same rectangle of src onto this surface with a constant
    // opacity of alpha/255: each channel becomes (a*src + (255-a)*dst) / 255.
    void BlendFrom(const Surface& src, const Rect64& rect, int alpha);

    bool Contains(std::int64_t x, std::int64_t y) const
    {
        return x >= 0 && y >= 0 && x < Width() && y < Height();
    }

    // Scan line access for the drawing steps; rows are 0xFFRRGGBB words.
    std::uint32_t* Row(int y) { return reinterpret_cast<std::uint32_t*>(m_image.scanLine(y)); }
    const std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(m_image.constScanLine(y));
    }

    // A view of all rows for loops that touch many pixels: taking it once
    // keeps the per-pixel work to plain indexing. Invalid after Create.
    struct Pixels {
        std::uint32_t* bits = nullptr;
        std::int64_t stride = 0; // in words
        std::uint32_t& At(std::int64_t x, std::int64_t y) const { return bits[y * stride + x]; }
    };
    Pixels Lock()
    {
        return {reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.bytesPerLine() / 4};
    }

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

} // namespace pakuma
