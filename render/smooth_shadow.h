#pragma once

#include "platform/pixels/surface.h"
#include "render/smooth_face.h"

#include <cstdint>

namespace pakuma {

// A straight edge y = at0 + slope * u in canvas rows, u counted in columns
// from the left side of a run of columns.
struct EdgeLine {
    double at0 = 0;
    double slope = 0;

    double At(double u) const { return at0 + slope * u; }
    // The part of pixel (column k of the run, canvas row r) lying above the
    // edge moved down by `shift` rows; 0 to 1.
    double ShareAbove(std::int64_t k, std::int64_t r, double shift) const;
};

// The accumulating fade of WriteGreyFade read between its rows: its grey j
// rows below its start for any j, each step's truncation counted at its mean
// loss of half a level, so that fades starting or ending between rows shade
// their columns alike.
double FadeGrey(int start, double rate, double j);

// A band tip's fade in smooth mode: from row tipY down to white as the
// stair-step fade runs, but measured from the tip's unrounded row `top`
// (where the stair-step fade's first row lies on average) over the
// unrounded `length`, so that neighbouring tips fade alike.
void DrawSmoothTipFade(Surface& scratch, std::int64_t x, std::int64_t tipY, double top, double length, int grey);

// One column k of the floor shadow under `face` (at canvas x = face.firstX
// + k) in smooth mode. As in the stair-step mode, the scratch surface is
// blended onto the canvas with opacity alpha/255 from the face's bottom
// edge down to two rows below `end`, after a fade from `start` grey has been
// written to it from a row below that edge to `end`; here each pixel takes
// the part of it that lies inside.
void DrawSmoothFloorColumn(Surface& canvas, Surface& scratch, const FaceShape& face, std::int64_t k,
                           const EdgeLine& end, int start, int alpha);

} // namespace pakuma
