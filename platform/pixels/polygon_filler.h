#pragma once

#include "platform/pixels/color_ref.h"
#include "platform/pixels/geometry.h"
#include "platform/pixels/surface.h"

#include <QPainter>

#include <span>

namespace pakuma {

// Fills polygons on a surface with the alternate (odd-even) rule and
// outlines them with a one-pixel pen of the same colour, so that the
// boundary pixels belong to the polygon. No antialiasing unless asked.
class PolygonFiller {
public:
    explicit PolygonFiller(Surface& surface);
    PolygonFiller(const PolygonFiller&) = delete;
    PolygonFiller& operator=(const PolygonFiller&) = delete;

    // Restricts drawing to the columns [0, right); pixels beyond are left as
    // they were.
    void ClipRight(std::int64_t right);
    // Anti-aliased filling: each corner stands for the middle of its pixel and
    // the outline is a pen one pixel wide, so that the pixels a polygon covers
    // by more than half are those it holds without anti-aliasing.
    void SetAntialiased(bool on);
    void Fill(std::span<const Point64> corners, ColorRef colour);

private:
    Surface& m_surface;
    QPainter m_painter;
    std::int64_t m_right;
    bool m_antialiased = false;
};

} // namespace pakuma
