#pragma once

#include "platform/pixels/color_ref.h"
#include "platform/pixels/geometry.h"

#include <QImage>

#include <cstdint>

namespace pakuma {

// An off-screen 32-bit drawing surface. Reads outside it give white; writes,
// copies and blends outside it change nothing. A surface that could not be
// created (zero, negative or excessive size) is null and ignores all drawing.
//
// The surface remembers the rectangle that holds everything drawn since it
// was last white, so that whitening it again, or copying what was drawn,
// costs in proportion to the drawing rather than to the surface.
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
    // The same without whitening, for working space that is whitened before
    // use; a surface of the same size is kept as it is.
    bool Allocate(std::int64_t width, std::int64_t height);

    bool IsNull() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    void FillWhite();
    // Whitens only the columns [0, right); the rest keeps whatever it holds
    // (and still counts as drawn on). For working space of which only a
    // strip is used: the pages of fresh memory beyond it are never touched.
    void FillWhiteLeftOf(std::int64_t right);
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

    // Where pixels may differ from white; empty when the surface is all white.
    const Rect64& DirtyRect() const { return m_dirty; }

    const std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(m_image.constScanLine(y));
    }

    // Direct access for loops that touch many pixels: taken once, it keeps
    // the per-pixel work to plain indexing. The caller names the region it
    // will write; the view is invalid after Create or Allocate.
    struct Pixels {
        std::uint32_t* bits = nullptr;
        std::int64_t stride = 0; // in words
        std::uint32_t& At(std::int64_t x, std::int64_t y) const { return bits[y * stride + x]; }
    };
    Pixels Lock(const Rect64& willWrite);

    // The image to paint on with QPainter; mark what each drawing covers.
    QImage& PaintTarget() { return m_image; }
    void MarkDirty(const Rect64& r);
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
    Rect64 m_dirty;
};

} // namespace pakuma
