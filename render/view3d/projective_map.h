#pragma once

#include <array>

namespace pakuma {

struct Point2 {
    double x = 0, y = 0;
};

struct Vec3 {
    double x = 0, y = 0, z = 0;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(double k, Vec3 a) { return {k * a.x, k * a.y, k * a.z}; }
    friend double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    friend Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
};

// A projective map of the plane in homogeneous coordinates: (x, y, 1) goes
// to (X, Y, W), which stands for the point (X / W, Y / W).
struct ProjectiveMap {
    std::array<std::array<double, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    Vec3 Apply(double x, double y) const
    {
        return {m[0][0] * x + m[0][1] * y + m[0][2], m[1][0] * x + m[1][1] * y + m[1][2],
                m[2][0] * x + m[2][1] * y + m[2][2]};
    }
    Point2 Map(double x, double y) const
    {
        const Vec3 h = Apply(x, y);
        return {h.x / h.z, h.y / h.z};
    }
    // The exact inverse, not one up to a factor: a point the map sends to
    // (X, Y, W) comes back as (x, y, 1) / W.
    ProjectiveMap Inverse() const;
    // This map after `first`.
    ProjectiveMap After(const ProjectiveMap& first) const;
};

} // namespace pakuma
