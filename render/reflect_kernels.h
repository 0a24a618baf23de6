#pragma once

#include "platform/pixels/simd.h"
#include "render/smooth_face.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The smooth reflection's work on one column, in a plain C++ set and a
// SIMD set that give the same bytes; the parts they share are here.
namespace pakuma::reflect {

// A colour's channels in the order of a pixel's bytes (blue, green, red),
// the fourth 255 so that it is never the least; four at once for SIMD.
struct alignas(16) Colour {
    std::array<float, 4> c;
};

// A piece of the canvas, columns [x0, x0 + width) by rows [y0, y0 + rows),
// copied column after column: a column walked from top to bottom then
// stays within a few cache lines and memory pages, where on the canvas
// every row is a line (and often a page) of its own.
struct Block {
    std::int64_t x0 = 0, y0 = 0, width = 0, rows = 0;
    std::int64_t canvasHeight = 0;
    std::vector<std::uint32_t> pixels;

    // Rows outside the canvas read as white, as the surface's own reads do.
    std::uint32_t Read(std::int64_t x, std::int64_t y) const
    {
        return y >= 0 && y < canvasHeight ? At(x, y) | 0xFF000000u : 0xFFFFFFFFu;
    }
    std::uint32_t& At(std::int64_t x, std::int64_t y) { return pixels[static_cast<std::size_t>((x - x0) * rows + y - y0)]; }
    const std::uint32_t& At(std::int64_t x, std::int64_t y) const
    {
        return pixels[static_cast<std::size_t>((x - x0) * rows + y - y0)];
    }
};

// Where column k's reflection lies: rows below the face's top, the written
// ones [r0, r1) and the face rows read [readFirst, readEnd).
struct ColumnPlan {
    std::int64_t k = 0;
    double b0 = 0, b1 = 0, axis = 0;
    std::int64_t band = 0, fullFrom = 0, fullEnd = 0;
    std::int64_t r0 = 0, r1 = 0, readFirst = 0, readEnd = 0;
};

// The stair-step mode's lightening, at a distance j that need not be
// whole: lo lifts the darkest channel part of the way to white, and the
// lift grows linearly to white at the reflection's length.
struct Lightening {
    float fade;      // (255 - intensity) / 255
    float perLength; // 1 / length
};

// What one reflected pixel is made from: the face colours it lies between,
// where between them, its distance from the mirror axis and the part of
// the pixel it covers.
struct MirrorInput {
    const Colour* a;
    const Colour* b;
    float t, j, share;
};

// What a column's work keeps from one column to the next.
struct Scratch {
    std::vector<Colour> colours;
    std::vector<float> channels[3]; // the colours channel by channel
};

// The face's own colours for rows [first, first + count) of column k, read
// from the canvas: rows half or more covered have the white they were
// blended with taken out again, and rows below them repeat the last such
// row, so that the mirror never shows the white the edge was mixed with.
template <class ChannelsOf>
void FaceColours(const Block& canvas, const FaceShape& face, std::int64_t k, std::int64_t first, std::int64_t count,
                 std::int64_t bottomBand, std::vector<Colour>& rows, ChannelsOf channels)
{
    rows.resize(static_cast<std::size_t>(count));
    const std::int64_t x = face.firstX + k;
    const std::int64_t wholly = std::clamp<std::int64_t>(bottomBand - first, 0, count); // rows wholly the face's
    for (std::int64_t i = 0; i < wholly; ++i)
        rows[static_cast<std::size_t>(i)] = channels(canvas.Read(x, face.top + first + i));
    for (std::int64_t i = wholly; i < count; ++i) {
        const std::int64_t r = first + i;
        const Colour seen = channels(canvas.Read(x, face.top + r));
        Colour& out = rows[static_cast<std::size_t>(i)];
        const double cover = face.Coverage(k, r);
        if (cover >= 0.5) {
            for (int c = 0; c < 3; ++c)
                out.c[c] = static_cast<float>(std::clamp((seen.c[c] - (1.0 - cover) * 255.0) / cover, 0.0, 255.0));
            out.c[3] = 255.0f;
        } else if (i == 0) {
            out = seen;
        } else {
            out = rows[static_cast<std::size_t>(i - 1)];
        }
    }
}

// Row r's mirror point in column plan c, once the face's colours are read.
class ColumnMirror {
public:
    ColumnMirror(const FaceShape& face, const ColumnPlan& c, std::int64_t length, std::int64_t intensity,
                 const std::vector<Colour>& colours)
        : m_face(face)
        , m_c(c)
        , m_reach(static_cast<double>(length - 1))
        , m_colours(colours)
        , lighten{static_cast<float>((255.0 - static_cast<double>(intensity)) / 255.0),
                  static_cast<float>(1.0 / static_cast<double>(length))}
    {
    }

    // Row r's distance from the axis and the face row its mirror point lies
    // below, with how far between that row and the next.
    struct Mirror {
        double j, t;
        std::int64_t below;
    };
    Mirror At(std::int64_t r) const
    {
        const double j = std::max(0.0, static_cast<double>(r) + 0.5 - m_c.axis);
        // Linear interpolation between the two face rows around the mirror point.
        const double p = m_c.axis - j - 0.5;
        auto below = static_cast<std::int64_t>(p);
        below -= static_cast<double>(below) > p ? 1 : 0; // rounded down
        return Mirror{j, p - static_cast<double>(below), below};
    }

    MirrorInput Input(std::int64_t r) const
    {
        const Mirror m = At(r);
        // The reflection shows where the pixel lies below the face and above
        // the reflection's end; the rest keeps what is there (face or white).
        const double share = r >= m_c.fullFrom && r < m_c.fullEnd
            ? 1.0
            : std::max(0.0, m_face.ShareAboveBottom(m_c.k, r, m_reach) - m_face.Coverage(m_c.k, r));
        return MirrorInput{ColourAt(m.below), ColourAt(m.below + 1), static_cast<float>(m.t), static_cast<float>(m.j),
                           static_cast<float>(share)};
    }

private:
    const Colour* ColourAt(std::int64_t r) const
    {
        return &m_colours[static_cast<std::size_t>(std::clamp(r, m_c.readFirst, m_c.readEnd - 1) - m_c.readFirst)];
    }

    const FaceShape& m_face;
    const ColumnPlan& m_c;
    double m_reach;
    const std::vector<Colour>& m_colours;

public:
    const Lightening lighten;
};

// Reflects rows [c.r0, c.r1) of column plan c within `canvas`.
using ColumnKernel = void (*)(Block& canvas, const FaceShape& face, const ColumnPlan& c, std::int64_t length,
                              std::int64_t intensity, Scratch& scratch);

void ReflectColumnPlain(Block& canvas, const FaceShape& face, const ColumnPlan& c, std::int64_t length,
                        std::int64_t intensity, Scratch& scratch);
void ReflectColumnSse2(Block& canvas, const FaceShape& face, const ColumnPlan& c, std::int64_t length,
                       std::int64_t intensity, Scratch& scratch);

// The kernel for `simd`, which must be one of BuiltSimd().
ColumnKernel ColumnKernelFor(Simd simd);

} // namespace pakuma::reflect
