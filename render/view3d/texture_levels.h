#pragma once

#include "platform/codecs/image.h"
#include "render/view3d/sample_raster.h"

#include <QImage>

#include <cstdint>
#include <deque>

namespace pakuma {

// A picture's pixels as a face reads them.
Texels TexelsOf(const Image& image);

// Pictures area-averaged down by powers of two across and down, kept from
// one render to the next: a face that turns a little reads the same
// reduction again rather than averaging its picture anew.
class TextureLevels {
public:
    // The picture halved `across` times in width and `down` times in
    // height (each rounded up, at least one pixel), area-averaged.
    Image Get(const Image& image, int across, int down);

    // The halvings that leave at least `width` x `height` pixels.
    static std::pair<int, int> LevelsFor(const Image& image, double width, double height);

private:
    struct Level {
        qint64 image = 0;
        int across = 0, down = 0;
        Image pixels;
    };
    static constexpr std::size_t kKept = 12;
    std::deque<Level> m_levels;
};

} // namespace pakuma
