#include "tests/ray_cast_truth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace pakuma::test {
namespace {

struct V3 {
    double x, y, z;
};
V3 Add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 Mul(double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Unit(V3 a) { return Mul(1.0 / std::sqrt(Dot(a, a)), a); }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

QRgb Texel(const QImage& image, double u, double v)
{
    const int x = std::clamp(static_cast<int>(std::floor(u * image.width())), 0, image.width() - 1);
    const int y = std::clamp(static_cast<int>(std::floor(v * image.height())), 0, image.height() - 1);
    return image.pixel(x, y);
}

// One ray's colour and which face it hit (-1: none).
struct Hit {
    int face = -1;
    QRgb colour = 0;
};

// Averages `samples` x `samples` rays per pixel of a canvas.
TruthPicture Cast(QSize canvas, int samples, const std::function<Hit(double, double)>& ray)
{
    TruthPicture out{QImage(canvas, QImage::Format_RGB32), QImage(canvas, QImage::Format_RGB32),
                     QImage(canvas, QImage::Format_RGB32)};
    for (int py = 0; py < canvas.height(); ++py)
        for (int px = 0; px < canvas.width(); ++px) {
            double r = 0, g = 0, b = 0;
            int hits = 0, firstFace = -2;
            bool one = true;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    const Hit h = ray(px + (i + 0.5) / samples, py + (j + 0.5) / samples);
                    if (firstFace == -2)
                        firstFace = h.face;
                    one = one && h.face == firstFace && h.face >= 0;
                    if (h.face < 0)
                        continue;
                    ++hits;
                    r += qRed(h.colour);
                    g += qGreen(h.colour);
                    b += qBlue(h.colour);
                }
            const double n = samples * samples, miss = 255.0 * (n - hits);
            const auto level = [&](double sum) { return static_cast<int>(std::lround((sum + miss) / n)); };
            out.colour.setPixel(px, py, qRgb(level(r), level(g), level(b)));
            const int grey = static_cast<int>(std::lround(miss / n));
            out.coverage.setPixel(px, py, qRgb(grey, grey, grey));
            out.oneFace.setPixel(px, py, one ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    return out;
}

} // namespace

TruthPicture CastBox(const BoxScene& s, int samples)
{
    const double pi = std::acos(-1.0);
    const double turn = s.turn * pi / 180, tilt = s.tilt * pi / 180;
    const double W = s.width, D = s.depth, H = 1;
    const V3 centre{W / 2, D / 2, H / 2};
    const V3 eye = Add(centre, Mul(s.distance * H, {-std::sin(turn) * std::cos(tilt), -std::cos(turn) * std::cos(tilt), std::sin(tilt)}));
    const V3 forward = Unit(Sub(centre, eye));
    const V3 right = Unit(Cross(forward, {0, 0, 1}));
    const V3 up = Cross(right, forward);
    // Picture coordinates at one unit per unit of tangent, y down.
    const auto project = [&](V3 p) {
        const V3 q = Sub(p, eye);
        const double d = Dot(q, forward);
        return std::array<double, 2>{Dot(q, right) / d, -Dot(q, up) / d};
    };
    // The nearest vertical edge, as tall as it shows face on at its
    // middle's distance along the view, gives the scale.
    const std::array<std::array<double, 2>, 4> feet{{{0, 0}, {W, 0}, {W, D}, {0, D}}};
    double nearest = INFINITY, edge = 0;
    for (const auto& f : feet) {
        const V3 mid = Sub({f[0], f[1], H / 2}, eye);
        if (Dot(mid, mid) < nearest) {
            nearest = Dot(mid, mid);
            edge = H / Dot(mid, forward);
        }
    }
    const double scale = s.totalHeight / edge;
    // Centred by the box's corners, the picture's size rounded up.
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const auto& f : feet)
        for (const double z : {0.0, H}) {
            const auto p = project({f[0], f[1], z});
            x0 = std::min(x0, scale * p[0]);
            x1 = std::max(x1, scale * p[0]);
            y0 = std::min(y0, scale * p[1]);
            y1 = std::max(y1, scale * p[1]);
        }
    const double boxW = std::ceil(x1 - x0), boxH = std::ceil(y1 - y0);
    const double cX = s.canvas.width() > boxW ? std::trunc((s.canvas.width() - boxW) / 2) : 0;
    const double cY = s.canvas.height() > boxH ? std::trunc((s.canvas.height() - boxH) / 2) : 0;
    const double ox = cX - x0, oy = cY - y0;
    const QImage topRow = s.front.copy(0, 0, s.front.width(), 1);
    const QImage bottomRow = s.front.copy(0, s.front.height() - 1, s.front.width(), 1);
    const QImage& top = s.top.isNull() ? topRow : s.top;
    return Cast(s.canvas, samples, [&](double px, double py) {
        const V3 dir = Add(forward, Add(Mul((px - ox) / scale, right), Mul(-(py - oy) / scale, up)));
        Hit best;
        double bestT = INFINITY;
        const auto consider = [&](int face, double t, bool inside, QRgb colour) {
            if (inside && t > 0 && t < bestT) {
                bestT = t;
                best = {face, colour};
            }
        };
        const auto at = [&](double t) { return Add(eye, Mul(t, dir)); };
        if (dir.y != 0) { // the front, y = 0
            const double t = -eye.y / dir.y;
            const V3 p = at(t);
            consider(0, t, p.x >= 0 && p.x <= W && p.z >= 0 && p.z <= H, Texel(s.front, p.x / W, (H - p.z) / H));
        }
        if (dir.x != 0) { // the spine, x = 0, its left column at the back
            const double t = -eye.x / dir.x;
            const V3 p = at(t);
            consider(1, t, p.y >= 0 && p.y <= D && p.z >= 0 && p.z <= H, Texel(s.spine, (D - p.y) / D, (H - p.z) / H));
        }
        if (dir.z != 0) { // the top, z = H, its bottom row along the front
            const double t = (H - eye.z) / dir.z;
            const V3 p = at(t);
            consider(2, t, p.x >= 0 && p.x <= W && p.y >= 0 && p.y <= D, Texel(top, p.x / W, (D - p.y) / D));
            const double tb = -eye.z / dir.z; // the bottom, the front's last row carried back
            const V3 q = at(tb);
            consider(3, tb, q.x >= 0 && q.x <= W && q.y >= 0 && q.y <= D, Texel(bottomRow, q.x / W, 0));
        }
        return best;
    });
}

TruthPicture CastTrapezoid(const TrapezoidScene& s, int samples)
{
    // A camera at the origin looking along +z with focal length f, its
    // principal point at (x0, centreY). The face is the vertical rectangle
    // whose sides stand at the depths that make them h0 and h1 tall.
    const double f = 1000.0;
    const double z0 = f / s.h0, z1 = f / s.h1;
    const V3 a{0, 0, z0};                          // the left side's middle
    const V3 b{(s.x1 - s.x0) * z1 / f, 0, z1};     // the right side's
    return Cast(s.canvas, samples, [&](double px, double py) {
        const V3 dir{px - s.x0, py - s.centreY, f};
        // a + u (b - a) = t dir, in x and z.
        const double ex = b.x - a.x, ez = b.z - a.z;
        const double det = dir.x * (-ez) - (-ex) * dir.z;
        if (det == 0)
            return Hit{};
        const double t = (a.x * (-ez) - (-ex) * a.z) / det;
        const double u = (dir.x * a.z - dir.z * a.x) / det;
        const double y = t * dir.y; // in box heights, 0 at the middle row
        if (u < 0 || u > 1 || t <= 0 || std::abs(y) > 0.5)
            return Hit{};
        return Hit{0, Texel(s.picture, u, y + 0.5)};
    });
}

} // namespace pakuma::test
