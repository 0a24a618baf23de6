/*
 * Inverts and composes the 3 by 3 homogeneous matrices of ProjectiveMap. Inverse scales the
 * adjugate by one over the determinant, and After multiplies two matrices so that applying the
 * product equals applying `first` and then this map.
 */
#include "render/view3d/projective_map.h"

namespace pakuma {

ProjectiveMap ProjectiveMap::Inverse() const
{
    const auto& a = m;
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    // A singular matrix (determinant 0) yields an all-zero map instead of a division by zero.
    const double k = det != 0 ? 1.0 / det : 0.0;
    ProjectiveMap inv;
    inv.m = {{{c00 * k, (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k, (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k},
              {c01 * k, (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k, (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k},
              {c02 * k, (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k, (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k}}};
    return inv;
}

ProjectiveMap ProjectiveMap::After(const ProjectiveMap& first) const
{
    ProjectiveMap out;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = m[r][0] * first.m[0][c] + m[r][1] * first.m[1][c] + m[r][2] * first.m[2][c];
    return out;
}

} // namespace pakuma
