#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

namespace pakuma::test {

// How a TIFF fixture stores its picture; libtiff writes it.
struct TiffLayout {
    std::uint16_t photometric = 2; // PHOTOMETRIC_RGB
    std::uint16_t bits = 8;
    std::uint16_t compression = 1; // none
    bool alpha = false;            // a fourth sample, unassociated alpha
    bool tiled = false;
    bool separatePlanes = false;
    bool bottomUp = false;         // ORIENTATION_BOTLEFT: rows stored from the bottom
    bool bigTiff = false;
    std::uint32_t rowsPerStrip = 5;
    QByteArray profile;            // embedded ICC profile, if any
};

// Writes the picture's pixels as the layout says: grey takes the green
// channel, a palette the picture's own colours (at most 256), one bit
// green above 127, CMYK the bytes of each word in memory order, 16-bit
// samples each level times 257. False when libtiff refuses.
bool WriteTiff(const QString& path, const QImage& picture, const TiffLayout& layout);

// The picture as libtiff's RGBA reader gives it, with no colour management
// (CMYK printed naively): what a program that ignores profiles shows.
QImage ReadTiffUnmanaged(const QString& path);

} // namespace pakuma::test
