#include "render/view3d/box_camera.h"

#include "render/box_layout.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>

namespace pakuma {

BoxModel ModelOf(const BoxProportions& box) { return {box.width / box.height, box.depth / box.height}; }

BoxCamera::BoxCamera(const BoxModel& box, double turnDegrees, double tiltDegrees, double distance)
{
    const double turn = turnDegrees * kDegToRad, tilt = tiltDegrees * kDegToRad;
    const Vec3 out{-std::sin(turn) * std::cos(tilt), -std::cos(turn) * std::cos(tilt), std::sin(tilt)};
    m_eye = box.Centre() + distance * out;
    m_forward = -1.0 * out;
    // The view is never vertical (the tilt stays well inside 90 degrees),
    // so the right-hand direction is the horizontal across it.
    m_right = Vec3{-out.y, out.x, 0};
    const double len = std::sqrt(Dot(m_right, m_right));
    m_right = (1.0 / len) * m_right;
    m_up = Cross(m_right, m_forward);
}

Point2 BoxCamera::Project(Vec3 p) const
{
    const Vec3 q = p - m_eye;
    const double depth = Dot(q, m_forward);
    return {m_scale * Dot(q, m_right) / depth + m_offset.x, -m_scale * Dot(q, m_up) / depth + m_offset.y};
}

ProjectiveMap BoxCamera::PlaneToPicture(const FacePlane& plane) const
{
    // Camera coordinates are linear in (s, t, 1); the picture's are their
    // perspective division.
    const auto column = [this](Vec3 v) {
        const double x = Dot(v, m_right), y = Dot(v, m_up), z = Dot(v, m_forward);
        return Vec3{m_scale * x + m_offset.x * z, -m_scale * y + m_offset.y * z, z};
    };
    const Vec3 c0 = column(plane.across), c1 = column(plane.down), c2 = column(plane.origin - m_eye);
    ProjectiveMap map;
    map.m = {{{c0.x, c1.x, c2.x}, {c0.y, c1.y, c2.y}, {c0.z, c1.z, c2.z}}};
    return map;
}

namespace {

bool SeesWhole(const BoxModel& box, const View3DSettings& s, double distance)
{
    const BoxCamera camera(box, s.turn, s.tilt, distance);
    for (const Vec3& foot : box.Feet())
        for (const double z : {0.0, 1.0})
            if (!(camera.Depth({foot.x, foot.y, z}) >= kNearestCorner))
                return false;
    return true;
}

} // namespace

std::optional<QString> CameraProblem(const BoxModel& box, const View3DSettings& s)
{
    if (SeesWhole(box, s, s.distance))
        return std::nullopt;
    // The least distance that will do, to a tenth: every corner's depth
    // grows with the distance.
    double lo = s.distance, hi = std::max(2.0 * s.distance, 2.0);
    while (!SeesWhole(box, s, hi) && hi < 1e6)
        hi *= 2;
    for (int i = 0; i < 60 && hi - lo > 0.05; ++i)
        (SeesWhole(box, s, (lo + hi) / 2) ? hi : lo) = (lo + hi) / 2;
    return QCoreApplication::translate("View3D", "distance: the camera would be inside or beside this box; at least %1")
        .arg(std::ceil(hi * 10) / 10);
}

} // namespace pakuma
