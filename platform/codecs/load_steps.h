#pragma once

#include "platform/codecs/image.h"

#include <QSize>
#include <QString>

#include <functional>

namespace pakuma {

// The ways of LoadImage that build on its plain decode; callers use
// LoadImage.

// The picture turned upright from its EXIF orientation; leastSize is the
// upright picture's.
Image LoadUpright(const QString& path, QSize leastSize);

// A small copy at the size sizeFor gives for the full size.
Image LoadReducedCopy(const QString& path, const std::function<QSize(QSize)>& sizeFor);

} // namespace pakuma
