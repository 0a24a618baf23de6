#include "render/reflect_kernels.h"

namespace pakuma::reflect {
namespace {

// The fourth is the pixel's top byte, which reads of the canvas set to 255.
Colour Channels(std::uint32_t px)
{
    return {{float(px & 0xFF), float((px >> 8) & 0xFF), float((px >> 16) & 0xFF), float(px >> 24)}};
}

// The reflected pixel over `now`: the mirrored colour between a and b at
// t, lightened for distance j, covering `share` of the pixel.
std::uint32_t Reflected(const MirrorInput& in, std::uint32_t now, const Lightening& l)
{
    float mirrored[3];
    for (int c = 0; c < 3; ++c)
        mirrored[c] = in.a->c[c] + (in.b->c[c] - in.a->c[c]) * in.t;
    const float m = std::min({mirrored[0], mirrored[1], mirrored[2]});
    const float lo = (255.0f - m) * l.fade;
    const float v = (255.0f - lo - m) * l.perLength * in.j + lo;
    std::uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const float lit = std::min(std::max(mirrored[c] + v, 0.0f), 255.0f);
        const float under = static_cast<float>((now >> (8 * c)) & 0xFF);
        const float o = std::min(std::max(under + in.share * (lit - 255.0f) + 0.5f, 0.0f), 255.0f);
        out |= static_cast<std::uint32_t>(o) << (8 * c);
    }
    return out;
}

} // namespace

void ReflectColumnPlain(Block& canvas, const FaceShape& face, const ColumnPlan& c, std::int64_t length,
                        std::int64_t intensity, Scratch& scratch)
{
    FaceColours(canvas, face, c.k, c.readFirst, c.readEnd - c.readFirst, c.band, scratch.colours, Channels);
    const ColumnMirror mirror(face, c, length, intensity, scratch.colours);
    const std::int64_t x = face.firstX + c.k;
    for (std::int64_t r = c.r0; r < c.r1; ++r) {
        std::uint32_t& dst = canvas.At(x, face.top + r);
        dst = Reflected(mirror.Input(r), dst, mirror.lighten);
    }
}

} // namespace pakuma::reflect
