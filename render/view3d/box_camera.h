#pragma once

#include "render/view3d/projective_map.h"
#include "render/view3d/view3d_settings.h"

#include <optional>

namespace pakuma {

// A flat rectangle in space carrying a picture: the picture's top left
// corner at `origin`, its top row along `across`, its left column along
// `down` (each the full length of the picture's side).
struct FacePlane {
    Vec3 origin, across, down;

    Vec3 At(double s, double t) const { return origin + s * across + t * down; }
    // Pointing away from the side the picture is seen from.
    Vec3 Outward() const { return Cross(down, across); }
};

// The box's faces as they lie in space: x to the right, y away from the
// viewer, z up, the near vertical edge on the z axis, the box `height` 1.
struct BoxModel {
    double width = 1, depth = 1;

    FacePlane Front() const { return {{0, 0, 1}, {width, 0, 0}, {0, 0, -1}}; }
    FacePlane Spine() const { return {{0, depth, 1}, {0, -depth, 0}, {0, 0, -1}}; }
    FacePlane Top() const { return {{0, depth, 1}, {width, 0, 0}, {0, -depth, 0}}; }
    FacePlane Bottom() const { return {{0, 0, 0}, {width, 0, 0}, {0, depth, 0}}; }
    Vec3 Centre() const { return {width / 2, depth / 2, 0.5}; }
    // The four vertical edges' feet, the near one first.
    std::array<Vec3, 4> Feet() const { return {{{0, 0, 0}, {width, 0, 0}, {width, depth, 0}, {0, depth, 0}}}; }
};

// The model of a box of these proportions.
BoxModel ModelOf(const BoxProportions& box);

// A pinhole camera looking at the box's centre with the vertical up; the
// picture plane's x to the right and y down, in units of `scale` per unit
// of tangent, shifted by `offset`.
class BoxCamera {
public:
    BoxCamera(const BoxModel& box, double turnDegrees, double tiltDegrees, double distance);

    const Vec3& Eye() const { return m_eye; }
    // How far in front of the camera a point lies, along its view.
    double Depth(Vec3 p) const { return Dot(p - m_eye, m_forward); }
    Point2 Project(Vec3 p) const;
    // The map from a plane's (s, t) in [0, 1]^2 to the picture.
    ProjectiveMap PlaneToPicture(const FacePlane& plane) const;
    bool Sees(const FacePlane& plane) const { return Dot(plane.Outward(), m_eye - plane.origin) > 0; }

    void SetScreen(double scale, Point2 offset)
    {
        m_scale = scale;
        m_offset = offset;
    }
    double Scale() const { return m_scale; }

private:
    Vec3 m_eye, m_right, m_up, m_forward;
    double m_scale = 1;
    Point2 m_offset;
};

// The nearest any corner of the box may come to the camera, in box heights
// along its view: nearer, the picture's size grows without bound.
inline constexpr double kNearestCorner = 0.25;

// Why the camera cannot see this box whole from the given settings (it
// would be inside or beside it), with the least distance that can.
std::optional<QString> CameraProblem(const BoxModel& box, const View3DSettings& settings);

} // namespace pakuma
