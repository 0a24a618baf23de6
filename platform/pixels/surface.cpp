/*
 * Keeps an RGB32 image together with a dirty rectangle that bounds every pixel that may differ
 * from white. SetPixel, CopyFrom and BlendFrom write through Lock, which passes the region they
 * will write to MarkDirty; painters call MarkDirty themselves. FillWhiteLeftOf whitens only the
 * dirty part left of its column and shrinks the rectangle to what lies right of it, so whitening
 * costs in proportion to the drawing. Allocate marks a fresh image wholly dirty because its memory
 * holds anything.
 */
#include "platform/pixels/surface.h"

#include <algorithm>

namespace pakuma {
namespace {

// The part of a w x h rectangle at (x, y) that lies inside [0, limitW) x [0, limitH),
// expressed as an offset into the rectangle and a clipped size.
struct Clip {
    std::int64_t offX = 0, offY = 0, width = 0, height = 0;
    // Empty when either clipped size is zero or negative, which is also the result for a rectangle
    // wholly outside the limits.
    bool Empty() const { return width <= 0 || height <= 0; }
};

Clip ClipTo(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::int64_t limitW,
            std::int64_t limitH)
{
    Clip c;
    // Example: x = -3, w = 10, limitW = 5 gives offX 3 and width min(10, 8) - 3 = 5, the columns 0
    // to 4.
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
    // On a reused surface only the dirty rectangle is whitened; after a failed Allocate the
    // surface is null and FillWhite does nothing.
    FillWhite();
    return made;
}

bool Surface::Allocate(std::int64_t width, std::int64_t height)
{
    // Dividing kMaxPixels by height tests width*height against the limit without forming the
    // product; a refused surface is also left clean.
    if (width <= 0 || height <= 0 || width > kMaxPixels / height) {
        m_image = QImage();
        m_dirty = {};
        return false;
    }
    // A surface of the same size that nobody else shares is reused.
    if (!m_image.isNull() && m_image.width() == width && m_image.height() == height && m_image.isDetached())
        return true;
    // In the reused case above the dirty rectangle is kept, so whatever was drawn still counts and
    // gets whitened later.
    m_image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    // Fresh memory holds anything.
    m_dirty = {0, 0, m_image.width(), m_image.height()};
    // A null image has size 0, so after a failed allocation the dirty rectangle set above is
    // empty.
    return !m_image.isNull();
}

void Surface::MarkDirty(const Rect64& r)
{
    // Clipping first keeps the dirty rectangle inside the surface; a rectangle empty or wholly
    // outside changes nothing.
    const Clip c = ClipTo(r.x, r.y, r.width, r.height, Width(), Height());
    if (c.Empty())
        return;
    const Rect64 add{r.x + c.offX, r.y + c.offY, c.width, c.height};
    if (IsEmpty(m_dirty)) {
        m_dirty = add;
        return;
    }
    // The union is the bounding box of both, which can take in clean pixels between them: dirty
    // (0,0,2,2) and add (10,10,2,2) give (0,0,12,12).
    const std::int64_t left = std::min(m_dirty.x, add.x);
    const std::int64_t top = std::min(m_dirty.y, add.y);
    const std::int64_t right = std::max(m_dirty.x + m_dirty.width, add.x + add.width);
    const std::int64_t bottom = std::max(m_dirty.y + m_dirty.height, add.y + add.height);
    m_dirty = {left, top, right - left, bottom - top};
}

Surface::Pixels Surface::Lock(const Rect64& willWrite)
{
    MarkDirty(willWrite);
    // The whole image is handed out with the stride in 32-bit words; the rectangle only feeds the
    // bookkeeping, and At does no bounds checks.
    return {reinterpret_cast<std::uint32_t*>(m_image.bits()), m_image.bytesPerLine() / 4};
}

void Surface::FillWhite() { FillWhiteLeftOf(Width()); }

void Surface::FillWhiteLeftOf(std::int64_t right)
{
    if (IsNull() || IsEmpty(m_dirty))
        return;
    // Whitening adds no drawing, so Lock is given an empty rectangle and marks nothing.
    const Rect64 r = Intersect(m_dirty, {0, 0, right, Height()});
    if (!IsEmpty(r)) {
        const Pixels px = Lock({});
        for (std::int64_t y = r.y; y < r.y + r.height; ++y)
            std::fill_n(&px.At(r.x, y), r.width, 0xFFFFFFFFu);
    }
    // Whatever lies at or right of `right` stays dirty at full height: dirty x 2, width 10,
    // whitened left of 5, leaves x 5, width 7.
    const std::int64_t left = std::max(m_dirty.x, right);
    const std::int64_t end = m_dirty.x + m_dirty.width;
    m_dirty = left < end ? Rect64{left, m_dirty.y, end - left, m_dirty.height} : Rect64{};
}

ColorRef Surface::Pixel(std::int64_t x, std::int64_t y) const
{
    if (!Contains(x, y))
        return kWhite;
    // Contains has limited x and y to the image size, so the cast and the index stay within the
    // row.
    return FromArgb(Row(static_cast<int>(y))[x]);
}

void Surface::SetPixel(std::int64_t x, std::int64_t y, ColorRef colour)
{
    if (Contains(x, y))
        Lock({x, y, 1, 1}).At(x, y) = ToArgb(colour);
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
    const Pixels px = Lock({dx + d.offX, dy + d.offY, d.width, d.height});
    for (std::int64_t row = 0; row < d.height; ++row) {
        const std::uint32_t* from = src.Row(static_cast<int>(sy + row)) + sx;
        std::copy_n(from, d.width, &px.At(dx + d.offX, dy + d.offY + row));
    }
}

void Surface::BlendFrom(const Surface& src, const Rect64& rect, int alpha)
{
    if (IsNull() || src.IsNull())
        return;
    // Both surfaces are read at the same coordinates, so the rectangle is clipped to their common
    // size.
    const std::int64_t w = std::min(Width(), src.Width());
    const std::int64_t h = std::min(Height(), src.Height());
    Clip c = ClipTo(rect.x, rect.y, rect.width, rect.height, w, h);
    if (c.Empty())
        return;
    const auto mix = [alpha](std::uint32_t s, std::uint32_t d, int shift) {
        const std::uint32_t sv = (s >> shift) & 0xFF;
        const std::uint32_t dv = (d >> shift) & 0xFF;
        // Example: alpha 128, source 200, destination 100 give (128*200 + 127*100) / 255 = 38300 /
        // 255 = 150, truncated.
        return ((static_cast<std::uint32_t>(alpha) * sv + static_cast<std::uint32_t>(255 - alpha) * dv) / 255)
            << shift;
    };
    const Pixels px = Lock({rect.x + c.offX, rect.y + c.offY, c.width, c.height});
    for (std::int64_t row = 0; row < c.height; ++row) {
        const std::int64_t y = rect.y + c.offY + row;
        const std::uint32_t* from = src.Row(static_cast<int>(y));
        for (std::int64_t col = 0; col < c.width; ++col) {
            const std::int64_t x = rect.x + c.offX + col;
            std::uint32_t& to = px.At(x, y);
            // The alpha byte is set to 0xFF whatever the inputs hold.
            to = 0xFF000000u | mix(from[x], to, 16) | mix(from[x], to, 8) | mix(from[x], to, 0);
        }
    }
}

} // namespace pakuma
