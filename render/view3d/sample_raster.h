#pragma once

#include "platform/pixels/surface.h"
#include "render/view3d/projective_map.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pakuma {

// A convex outline on the canvas, corners in order either way round.
struct Outline {
    std::array<Point2, 8> corners{};
    int count = 0;

    void Add(Point2 p) { corners[static_cast<std::size_t>(count++)] = p; }
};

// A picture's pixels as faces read them: 0x??RRGGBB words.
struct Texels {
    const std::uint32_t* bits = nullptr;
    std::int64_t stride = 0; // in words
    int width = 0, height = 0;
};

// How a face's picture is coloured: a lookup per channel for the shading,
// and for a reflection the fade toward white with the distance below the
// floor, as the classic reflection fades with the rows below a face.
struct FaceTone {
    std::array<std::uint8_t, 256> level{};
    bool fades = false;
    double rowsPerTexel = 0; // rows of fade per picture row above the floor
    double length = 0;       // the fade's length in rows
    std::array<float, 256> slope{}, base{};

    static FaceTone Plain();
    // Darkens (amount < 0) or lightens (amount > 0) every channel by up to
    // |amount| of the way to black or white.
    static FaceTone Shaded(double amount);
    void FadeOverRows(double rowsPerTexelRow, double fadeLength, int intensity);
};

// A face to draw: its outline and the map from the canvas to its picture's
// pixels (homogeneous: the picture point is (X / W, Y / W)).
struct RasterFace {
    Outline outline;
    ProjectiveMap canvasToTexel;
    Texels texels;
    const FaceTone* tone = nullptr;
};

// The floor's shadow: the box's footprint (width x depth) swept along
// `direction` for `length`, darker toward the box in `bands` steps.
struct FloorShadow {
    Outline outline;
    ProjectiveMap canvasToFloor;
    double width = 0, depth = 0, length = 0;
    Point2 direction;
    std::int64_t bands = 1;
    int intensity = 0;
};

// Draws faces by sampling each canvas pixel on a grid of samples x samples
// points: a point inside a face takes the picture pixel it maps to, and the
// pixel becomes the mean of its points over what the canvas held, so that
// faces sharing an edge meet with no seam. One sample a pixel is the
// nearest-pixel drawing; more average the picture over the pixel and
// smooth the outline. Only canvas pixels are visited.
class SampleRaster {
public:
    // samples must be 1, 2, 4 or 8.
    SampleRaster(Surface& canvas, int samples);

    // Faces that never overlap, drawn together.
    void DrawFaces(const std::vector<RasterFace>& faces);
    void DrawShadow(const FloorShadow& shadow);

private:
    struct Strip {
        std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        std::vector<std::uint32_t> sums; // blue, green, red, count per pixel
        std::uint32_t* At(std::int64_t x, std::int64_t y) { return sums.data() + 4 * ((y - y0) * (x1 - x0) + x - x0); }
        const std::uint32_t* At(std::int64_t x, std::int64_t y) const
        {
            return sums.data() + 4 * ((y - y0) * (x1 - x0) + x - x0);
        }
    };
    template <typename Visit>
    void ForEachRun(const Outline& outline, const Strip& strip, Visit visit) const;
    void AddFace(const RasterFace& face, Strip& strip) const;
    void AddShadow(const FloorShadow& shadow, Strip& strip) const;
    void Composite(const Strip& strip, const Surface::Pixels& px, bool darken) const;
    template <typename Add>
    void InStrips(const std::vector<Outline>& outlines, bool darken, Add add);

    Surface& m_canvas;
    int m_samples;
    int m_shift;
};

} // namespace pakuma
