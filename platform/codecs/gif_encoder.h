#pragma once

#include <QImage>
#include <QIODevice>

namespace pakuma {

// Writes a single-frame GIF. Pictures of at most 256 colours keep them
// exactly; others are reduced to 256 by giflib's median-cut quantiser.
bool EncodeGif(const QImage& image, QIODevice& device);

} // namespace pakuma
