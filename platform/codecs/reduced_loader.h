#pragma once

#include "platform/codecs/image.h"

#include <QSize>
#include <QString>

#include <functional>

namespace pakuma {

// Decodes the file at the size sizeFor gives for its full size, for a
// small copy such as a thumbnail: any face format, its colours in sRGB as
// a face's are. JPEG files are reduced while decoding, which skips most of
// the work of a full decode; other formats are decoded whole and then
// reduced. A missing file, one that is not an image, a damaged one and an
// empty size give an empty image, as does a file whose header declares a
// picture that the file or the memory limits cannot hold (checked before
// sizeFor is asked or anything is decoded).
Image LoadImageReduced(const QString& path, const std::function<QSize(QSize)>& sizeFor);

} // namespace pakuma
