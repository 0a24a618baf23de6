#pragma once

#include "platform/image.h"

#include <QString>

namespace pakuma {

// Largest decoded image accepted, in megabytes; generous enough for
// print-size covers of well over 100 megapixels, small enough that a hostile
// header cannot make the program allocate without bound.
inline constexpr int kImageAllocationLimitMb = 2048;

// Decodes a BMP, JPEG, PNG or GIF file (the first frame of a GIF). A file
// that is missing, empty, truncated or not an image gives an empty image.
Image LoadImageFile(const QString& path);

} // namespace pakuma
