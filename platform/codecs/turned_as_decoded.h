#pragma once

#include "platform/codecs/face_colour.h"
#include "platform/codecs/face_decoder.h"

#include <QImage>

namespace pakuma {

// Decodes the first frame into the picture and turns it into sRGB by the
// step. A large picture is turned by a second thread while it is decoded,
// as its rows come whole, and by both threads once decoding ends; so the
// colour step costs little more time than the decoding alone.
LoadProblem DecodeTurned(FaceDecoder& decoder, QImage& picture, const SrgbStep& step);

} // namespace pakuma
