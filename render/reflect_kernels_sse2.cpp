#include "render/reflect_kernels.h"

// Built where the compiler targets SSE2; elsewhere only the plain set is.
#ifdef __SSE2__

#include <emmintrin.h>
#include <xmmintrin.h>

namespace pakuma::reflect {
namespace {

// The fourth is the pixel's top byte, which reads of the canvas set to 255.
Colour Channels(std::uint32_t px)
{
    Colour out;
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(px)), zero), zero);
    _mm_store_ps(out.c.data(), _mm_cvtepi32_ps(words));
    return out;
}

// The reflected pixel over `now`: the mirrored colour between a and b at
// t, lightened for distance j, covering `share` of the pixel.
std::uint32_t Reflected(const MirrorInput& in, std::uint32_t now, const Lightening& l)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 white = _mm_set1_ps(255.0f);
    const __m128 from = _mm_load_ps(in.a->c.data());
    const __m128 mirrored = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(_mm_load_ps(in.b->c.data()), from), _mm_set1_ps(in.t)));
    __m128 m = _mm_min_ps(mirrored, _mm_shuffle_ps(mirrored, mirrored, _MM_SHUFFLE(2, 3, 0, 1)));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    const __m128 lo = _mm_mul_ps(_mm_sub_ps(white, m), _mm_set1_ps(l.fade));
    const __m128 rise =
        _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_sub_ps(white, lo), m), _mm_set1_ps(l.perLength)), _mm_set1_ps(in.j));
    const __m128 lit = _mm_min_ps(_mm_max_ps(_mm_add_ps(mirrored, _mm_add_ps(rise, lo)), zero), white);
    const __m128i under = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(now)), _mm_setzero_si128()),
                                             _mm_setzero_si128());
    __m128 out = _mm_add_ps(_mm_cvtepi32_ps(under), _mm_mul_ps(_mm_set1_ps(in.share), _mm_sub_ps(lit, white)));
    out = _mm_min_ps(_mm_max_ps(_mm_add_ps(out, _mm_set1_ps(0.5f)), zero), white);
    __m128i bytes = _mm_cvttps_epi32(out);
    bytes = _mm_packus_epi16(_mm_packs_epi32(bytes, bytes), bytes);
    return (static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes)) & 0x00FFFFFFu) | 0xFF000000u;
}

// Reflected() for four rows side by side in the lanes, given their
// mirrored colours channel by channel (blue, green, red); every lane goes
// through the same arithmetic as Reflected() does for one pixel.
void LightenFour(const __m128 (&mirrored)[3], __m128 j, __m128 share, std::uint32_t* dst, const Lightening& l)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 white = _mm_set1_ps(255.0f);
    // The fourth channel is 255, as in Reflected().
    const __m128 m = _mm_min_ps(_mm_min_ps(mirrored[0], mirrored[1]), _mm_min_ps(mirrored[2], white));
    const __m128 lo = _mm_mul_ps(_mm_sub_ps(white, m), _mm_set1_ps(l.fade));
    const __m128 rise = _mm_mul_ps(_mm_mul_ps(_mm_sub_ps(_mm_sub_ps(white, lo), m), _mm_set1_ps(l.perLength)), j);
    const __m128 lift = _mm_add_ps(rise, lo);
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    const __m128i byte = _mm_set1_epi32(0xFF);
    __m128i out = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (int c = 0; c < 3; ++c) {
        const __m128 lit = _mm_min_ps(_mm_max_ps(_mm_add_ps(mirrored[c], lift), zero), white);
        const __m128 now = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(under, 8 * c), byte));
        __m128 v = _mm_add_ps(now, _mm_mul_ps(share, _mm_sub_ps(lit, white)));
        v = _mm_min_ps(_mm_max_ps(_mm_add_ps(v, _mm_set1_ps(0.5f)), zero), white);
        out = _mm_or_si128(out, _mm_slli_epi32(_mm_cvttps_epi32(v), 8 * c));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), out);
}

// Four rows of a column at once, each from the inputs gathered for it.
void ReflectFour(const MirrorInput* in, std::uint32_t* dst, const Lightening& l)
{
    __m128 rows[4];
    for (int i = 0; i < 4; ++i) {
        const __m128 from = _mm_load_ps(in[i].a->c.data());
        const __m128 to = _mm_load_ps(in[i].b->c.data());
        rows[i] = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), _mm_set1_ps(in[i].t)));
    }
    _MM_TRANSPOSE4_PS(rows[0], rows[1], rows[2], rows[3]);
    const __m128 channels[3] = {rows[0], rows[1], rows[2]};
    LightenFour(channels, _mm_setr_ps(in[0].j, in[1].j, in[2].j, in[3].j),
                _mm_setr_ps(in[0].share, in[1].share, in[2].share, in[3].share), dst, l);
}

// The face colours of a column channel by channel, so that four rows of
// one channel load together.
void SplitChannels(const std::vector<Colour>& colours, std::vector<float> (&channels)[3])
{
    for (auto& rows : channels)
        rows.resize(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (int ch = 0; ch < 3; ++ch)
            channels[ch][i] = colours[i].c[static_cast<std::size_t>(ch)];
}

// Rows at - 3 .. at of one channel, the last in the first lane.
__m128 Falling(const std::vector<float>& channel, std::int64_t at)
{
    const __m128 rising = _mm_loadu_ps(channel.data() + at - 3);
    return _mm_shuffle_ps(rising, rising, _MM_SHUFFLE(0, 1, 2, 3));
}

// Four rows wholly in the reflection whose mirror points fall one row
// apart, the first between rows below and below + 1 of `channels`: their
// colours load together instead of being gathered row by row.
void ReflectFourWhole(const std::vector<float> (&channels)[3], std::int64_t below, const float* t, const float* j,
                      std::uint32_t* dst, const Lightening& l)
{
    const __m128 tv = _mm_loadu_ps(t);
    __m128 mirrored[3];
    for (int c = 0; c < 3; ++c) {
        const __m128 from = Falling(channels[c], below);
        const __m128 to = Falling(channels[c], below + 1);
        mirrored[c] = _mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(to, from), tv));
    }
    LightenFour(mirrored, _mm_loadu_ps(j), _mm_set1_ps(1.0f), dst, l);
}

} // namespace

void ReflectColumnSse2(Block& canvas, const FaceShape& face, const ColumnPlan& c, std::int64_t length,
                       std::int64_t intensity, Scratch& scratch)
{
    FaceColours(canvas, face, c.k, c.readFirst, c.readEnd - c.readFirst, c.band, scratch.colours, Channels);
    const ColumnMirror mirror(face, c, length, intensity, scratch.colours);
    const std::int64_t x = face.firstX + c.k;
    // Rows [from, to) one by one, four at a time where they can; the
    // column's rows lie one after another in the block.
    const auto reflectEach = [&](std::int64_t from, std::int64_t to) {
        std::int64_t r = from;
        for (; r + 4 <= to; r += 4) {
            const MirrorInput in[4] = {mirror.Input(r), mirror.Input(r + 1), mirror.Input(r + 2), mirror.Input(r + 3)};
            ReflectFour(in, &canvas.At(x, face.top + r), mirror.lighten);
        }
        for (; r < to; ++r) {
            std::uint32_t& dst = canvas.At(x, face.top + r);
            dst = Reflected(mirror.Input(r), dst, mirror.lighten);
        }
    };
    const std::int64_t wholeFrom = std::clamp(c.fullFrom, c.r0, c.r1);
    const std::int64_t wholeEnd = std::clamp(c.fullEnd, wholeFrom, c.r1);
    // Rows wholly in the reflection mirror face rows one after another,
    // each four of them read together while they lie within the colours.
    reflectEach(c.r0, wholeFrom);
    SplitChannels(scratch.colours, scratch.channels);
    std::int64_t r = wholeFrom;
    for (; r + 4 <= wholeEnd; r += 4) {
        ColumnMirror::Mirror m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = mirror.At(r + i);
        const std::int64_t below = m[0].below - c.readFirst;
        const bool apart = m[1].below == m[0].below - 1 && m[2].below == m[0].below - 2 && m[3].below == m[0].below - 3;
        if (!apart || below < 3 || below + 1 >= c.readEnd - c.readFirst) {
            reflectEach(r, r + 4);
            continue;
        }
        const float t[4] = {static_cast<float>(m[0].t), static_cast<float>(m[1].t), static_cast<float>(m[2].t),
                            static_cast<float>(m[3].t)};
        const float j[4] = {static_cast<float>(m[0].j), static_cast<float>(m[1].j), static_cast<float>(m[2].j),
                            static_cast<float>(m[3].j)};
        ReflectFourWhole(scratch.channels, below, t, j, &canvas.At(x, face.top + r), mirror.lighten);
    }
    reflectEach(r, c.r1);
}

} // namespace pakuma::reflect

#endif
