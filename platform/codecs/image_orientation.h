#pragma once

#include "platform/codecs/image.h"

#include <QString>

namespace pakuma {

// Whether a face keeps its pixels as stored or is turned and flipped the
// way its EXIF orientation (as phones write it) says.
enum class Orientation { AsStored, FromExif };

// LoadImageFile, then, when asked, the picture turned upright. A file
// without an orientation, or one that cannot be read, is left as stored.
// leastSize is the upright picture's, as for LoadImageFile.
Image LoadOrientedImage(const QString& path, Orientation orientation, QSize leastSize = {});

} // namespace pakuma
