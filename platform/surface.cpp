/*
 * Implements a plain RGB32 surface with no record of where it was drawn on. Create allocates and
 * whitens the whole image, and pixels are written straight to the scan lines through Row or Lock.
 * Allocate reuses an image of the same size that no other image shares, leaving its pixels as they
 * were. Reads and writes outside the surface are clipped through ClipTo or ignored through
 * Contains.
 */
#include "platform/surface.h"

#include <algorithm>

namespace pakuma {
namespace {

// The part of a w x h rectangle at (x, y) that lies inside [0, limitW) x [0, limitH),
// expressed as an offset into the rectangle and a clipped size.
struct Clip {
    std::int64_t offX = 0, offY = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

Clip ClipTo(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::int64_t limitW,
            std::int64_t limitH)
{
    Clip c;
    // Example: x = 4, w = 10, limitW = 8 gives offX 0 and width min(10, 4) = 4, the columns 4 to
    // 7.
    c.offX = std::max<std::int64_t>(0, -x);
    c.offY = std::max<std::int64_t>(0, -y);
    c.width = std::min(w, limitW - x) - c.offX;
    c.height = std::min(h, limitH - y) - c.offY;
    return c;
}

} // namespace

bool Surface::Create(std::int64_t width, std::int64_t height)
{
    const bool made = Allocate(width, height);
    // This runs even after a failed Allocate; FillWhite then finds a null image and does nothing.
    FillWhite();
    return made;
}

bool Surface::Allocate(std::int64_t width, std::int64_t height)
{
    // Dividing kMaxPixels by height tests width*height against the limit without forming the
    // product.
    if (width <= 0 || height <= 0 || width > kMaxPixels / height) {
        m_image = QImage();
        return false;
    }
    // A surface of the same size that nobody else shares is reused.
    if (!m_image.isNull() && m_image.width() == width && m_image.height() == height && m_image.isDetached())
        return true;
    m_image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // A failed allocation leaves a null image and is reported as false.
    return !m_image.isNull();
}

void Surface::FillWhite()
{
    if (!m_image.isNull())
        m_image.fill(0xFFFFFFFFu);
}

void Surface::FillWhiteColumns(std::int64_t from, std::int64_t to)
{
    const std::int64_t first = std::max<std::int64_t>(from, 0);
    const std::int64_t last = std::min<std::int64_t>(to, Width());
    if (first >= last)
        return;
    // The same columns are whitened on every row, over the full height.
    const Pixels px = Lock();
    for (int y = 0; y < Height(); ++y)
        std::fill_n(&px.At(first, y), last - first, 0xFFFFFFFFu);
}

ColorRef Surface::Pixel(std::int64_t x, std::int64_t y) const
{
    if (!Contains(x, y))
        return kWhite;
    return FromArgb(Row(static_cast<int>(y))[x]);
}

void Surface::SetPixel(std::int64_t x, std::int64_t y, ColorRef colour)
{
    // The non-const Row uses scanLine, which detaches a shared image before the write.
    if (Contains(x, y))
        Row(static_cast<int>(y))[x] = ToArgb(colour);
}

void Surface::CopyFrom(const Surface& src, const Rect64& srcRect, std::int64_t dstX,
                       std::int64_t dstY)
{
    if (IsNull() || src.IsNull())
        return;
    // Clip against the source first, then against this surface.
    Clip s = ClipTo(srcRect.x, srcRect.y, srcRect.width, srcRect.height, src.Width(), src.Height());
    if (s.Empty())
        return;
    const std::int64_t dx = dstX + s.offX;
    const std::int64_t dy = dstY + s.offY;
    Clip d = ClipTo(dx, dy, s.width, s.height, Width(), Height());
    if (d.Empty())
        return;
    // The destination clip offsets into the already clipped source, so the source start moves by
    // both offsets.
    const std::int64_t sx = srcRect.x + s.offX + d.offX;
    const std::int64_t sy = srcRect.y + s.offY + d.offY;
    for (std::int64_t row = 0; row < d.height; ++row) {
        const std::uint32_t* from = src.Row(static_cast<int>(sy + row)) + sx;
        std::uint32_t* to = Row(static_cast<int>(dy + d.offY + row)) + dx + d.offX;
        std::copy_n(from, d.width, to);
    }
}

void Surface::BlendFrom(const Surface& src, const Rect64& rect, int alpha)
{
    if (IsNull() || src.IsNull())
        return;
    // Source and destination are read at the same coordinates, so only their common area can be
    // blended.
    const std::int64_t w = std::min(Width(), src.Width());
    const std::int64_t h = std::min(Height(), src.Height());
    Clip c = ClipTo(rect.x, rect.y, rect.width, rect.height, w, h);
    if (c.Empty())
        return;
    const auto mix = [alpha](std::uint32_t s, std::uint32_t d, int shift) {
        const std::uint32_t sv = (s >> shift) & 0xFF;
        const std::uint32_t dv = (d >> shift) & 0xFF;
        // Alpha 255 gives the source channel exactly and alpha 0 the destination; values in
        // between truncate.
        return ((static_cast<std::uint32_t>(alpha) * sv + static_cast<std::uint32_t>(255 - alpha) * dv) / 255)
            << shift;
    };
    for (std::int64_t row = 0; row < c.height; ++row) {
        const int y = static_cast<int>(rect.y + c.offY + row);
        const std::uint32_t* from = src.Row(y);
        // Source and destination rows share the same y, and within them the same x.
        std::uint32_t* to = Row(y);
        for (std::int64_t col = 0; col < c.width; ++col) {
            const std::int64_t x = rect.x + c.offX + col;
            to[x] = 0xFF000000u | mix(from[x], to[x], 16) | mix(from[x], to[x], 8) | mix(from[x], to[x], 0);
        }
    }
}

} // namespace pakuma
