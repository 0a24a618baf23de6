#include "platform/pixels/polygon_filler.h"

#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <vector>

namespace pakuma {
namespace {

// Coordinates up to this size are handed to the rasteriser as they are.
constexpr std::int64_t kDirectLimit = std::int64_t{1} << 20;
// Farther polygons are first clipped to the surface grown by this margin; a
// convex clip keeps the odd-even parity of every point inside it.
constexpr double kClipMargin = 1 << 16;
// Anti-aliased polygons are clipped this close to the drawn area: the
// anti-aliasing rasteriser walks every edge cell by cell, even those it
// then discards, and the pen and the blending reach less than this far.
constexpr double kAntialiasedMargin = 2;

struct Edge {
    int axis;     // 0 for x, 1 for y
    double bound; // the kept side is coord >= bound (lower) or <= bound (upper)
    bool lower;
};

bool Inside(const QPointF& p, const Edge& e)
{
    const double v = e.axis == 0 ? p.x() : p.y();
    return e.lower ? v >= e.bound : v <= e.bound;
}

QPointF Cross(const QPointF& a, const QPointF& b, const Edge& e)
{
    const double av = e.axis == 0 ? a.x() : a.y();
    const double bv = e.axis == 0 ? b.x() : b.y();
    const double t = (e.bound - av) / (bv - av);
    return a + (b - a) * t;
}

QPolygonF ClipAgainst(const QPolygonF& poly, const Edge& e)
{
    QPolygonF out;
    out.reserve(poly.size() + 4);
    for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPointF& cur = poly[i];
        const QPointF& prev = poly[(i + poly.size() - 1) % poly.size()];
        const bool curIn = Inside(cur, e);
        if (curIn != Inside(prev, e))
            out << Cross(prev, cur, e);
        if (curIn)
            out << cur;
    }
    return out;
}

// The polygon clipped to the area [0, width) x [0, height) grown by `margin`.
QPolygonF ClipToArea(std::span<const Point64> corners, double width, double height, double margin)
{
    QPolygonF poly;
    for (const Point64& p : corners)
        poly << QPointF(static_cast<double>(p.x), static_cast<double>(p.y));
    const Edge edges[] = {{0, -margin, true}, {0, width + margin, false}, {1, -margin, true}, {1, height + margin, false}};
    for (const Edge& e : edges) {
        if (poly.isEmpty())
            break;
        poly = ClipAgainst(poly, e);
    }
    return poly;
}

bool Small(std::span<const Point64> corners)
{
    return std::all_of(corners.begin(), corners.end(), [](const Point64& p) {
        return p.x > -kDirectLimit && p.x < kDirectLimit && p.y > -kDirectLimit && p.y < kDirectLimit;
    });
}

// The corners' bounding box, grown by `grow`: the pen's pixel, and one more
// for an anti-aliased edge.
Rect64 PenBounds(std::span<const Point64> corners, std::int64_t grow)
{
    const Rect64 box = BoundingBox(corners);
    return {box.x - grow, box.y - grow, box.width + 2 * grow, box.height + 2 * grow};
}

} // namespace

PolygonFiller::PolygonFiller(Surface& surface)
    : m_surface(surface)
    , m_right(surface.Width())
{
    if (!m_surface.IsNull()) {
        m_painter.begin(&m_surface.PaintTarget());
        m_painter.setRenderHint(QPainter::Antialiasing, false);
    }
}

void PolygonFiller::ClipRight(std::int64_t right)
{
    m_right = std::clamp<std::int64_t>(right, 0, m_surface.Width());
    if (m_painter.isActive())
        m_painter.setClipRect(0, 0, static_cast<int>(m_right), m_surface.Height());
}

void PolygonFiller::SetAntialiased(bool on)
{
    m_antialiased = on;
    if (m_painter.isActive())
        m_painter.setRenderHint(QPainter::Antialiasing, on);
}

void PolygonFiller::Fill(std::span<const Point64> corners, ColorRef colour)
{
    if (!m_painter.isActive() || corners.empty())
        return;
    // A polygon wholly outside the drawable area changes nothing; leaving it
    // out spares the clipping and rasterising that would find that out.
    const Rect64 drawn = Intersect(PenBounds(corners, m_antialiased ? 2 : 1), {0, 0, m_right, m_surface.Height()});
    if (IsEmpty(drawn))
        return;
    m_surface.MarkDirty(drawn);
    const QColor c(RedOf(colour), GreenOf(colour), BlueOf(colour));
    // Cosmetic: exactly one pixel wide; anti-aliased, a pen of width 1 reaches
    // half a pixel either side of the corners' centres.
    m_painter.setPen(m_antialiased ? QPen(c, 1.0) : QPen(c, 0));
    m_painter.setBrush(c);
    if (m_antialiased) {
        QPolygonF poly = ClipToArea(corners, static_cast<double>(m_right), static_cast<double>(m_surface.Height()),
                                    kAntialiasedMargin);
        poly.translate(0.5, 0.5);
        if (!poly.isEmpty())
            m_painter.drawPolygon(poly, Qt::OddEvenFill);
        return;
    }
    if (Small(corners)) {
        QPolygon poly;
        for (const Point64& p : corners)
            poly << QPoint(static_cast<int>(p.x), static_cast<int>(p.y));
        m_painter.drawPolygon(poly, Qt::OddEvenFill);
        return;
    }
    const QPolygonF clipped = ClipToArea(corners, m_surface.Width(), m_surface.Height(), kClipMargin);
    if (!clipped.isEmpty())
        m_painter.drawPolygon(clipped, Qt::OddEvenFill);
}

} // namespace pakuma
