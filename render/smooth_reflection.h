#pragma once

#include "platform/pixels/simd.h"
#include "platform/pixels/surface.h"
#include "render/smooth_face.h"

#include <cstdint>

namespace pakuma {

// Mirrors the face columns [first, end), as drawn smooth, below the face's
// slanted bottom edge for `length` rows, lightened toward white as the
// stair-step reflection is: the mirror axis runs through the middle of the
// face's last row, and row j below it is lightened by the same amount.
// The seam with the face and the reflection's lower end are anti-aliased.
// `simd` picks the kernels, which give the same bytes whichever is picked.
void ReflectSmoothFace(Surface& canvas, const FaceShape& face, std::int64_t first, std::int64_t end,
                       std::int64_t length, std::int64_t intensity, Simd simd = ChosenSimd());

} // namespace pakuma
