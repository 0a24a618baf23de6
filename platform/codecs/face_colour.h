#pragma once

#include "platform/codecs/load_problem.h"

#include <QByteArray>
#include <QImage>
#include <QPointF>

#include <memory>
#include <optional>
#include <variant>

namespace pakuma {

// What a decoder put into each pixel of the picture it hands over.
enum class StoredColours {
    Rgb,          // red, green and blue, as the picture's format holds them
    Grey,         // a grey level: Grayscale8, or repeated in the three colours
    Cmyk,         // the four inks as bytes, in each 32-bit word of an RGB32 picture
    InvertedCmyk, // the same with each byte 255 minus the ink, as Adobe writes them
};

// Where a picture's red, green, blue and white lie on the CIE xy plane.
struct Chromaticities {
    QPointF white, red, green, blue;
};

// What a face file says of the colours of its pixels.
struct FaceColour {
    StoredColours stored = StoredColours::Rgb;
    QByteArray profile;   // an embedded ICC profile
    bool badProfile = false; // one is embedded, but its pieces do not fit together
    bool srgb = false;    // the file declares sRGB
    double gamma = 0;     // PNG's encoding exponent (0.45455 for sRGB-like), 0 when none
    std::optional<Chromaticities> chromaticities;
};

// What turns a freshly decoded picture into sRGB, known from its format and
// its file's description before any pixel is decoded, so that rows can be
// turned as they arrive. Rows may be turned on several threads at once.
class SrgbStep {
public:
    // The step for such a picture, or why its description is refused.
    static std::variant<SrgbStep, LoadProblem> For(QImage::Format format, const FaceColour& colour);
    // Whether the step changes any pixel.
    bool Changes() const { return m_transform || m_inksAway; }
    // Turns rows [first, end) of the picture whose rows are stride bytes apart.
    void Rows(uchar* bits, qsizetype stride, int width, int first, int end) const;

private:
    std::shared_ptr<void> m_transform;
    bool m_cmyk = false;
    bool m_inksAway = false; // CMYK with no profile at all
    bool m_inverted = false;
};

// Turns a freshly decoded picture into sRGB where its file describes its
// colours otherwise: by its profile, or for PNG by its gamma and
// chromaticities; CMYK without a profile by a standard coated printing
// profile. A picture with no description, or one that comes to sRGB,
// keeps its bytes, as does a transparent pixel's alpha. A profile that
// cannot be read, or that does not fit the pixels, is refused.
LoadProblem ConvertToSrgb(QImage& picture, const FaceColour& colour);

// The profile CMYK pictures without one of their own are printed with.
bool HasDefaultCmykProfile();

} // namespace pakuma
