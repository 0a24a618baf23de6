#pragma once

namespace pakuma {

// How a picture is drawn, beside the box settings. Chosen per run on the
// command line or per window in the View menu; presets do not hold it.
struct RenderOptions {
    // Faces area-averaged from their images and edges anti-aliased, in
    // place of the nearest-pixel stretch and hard stair-step edges.
    bool smooth = false;
    // Each face's picture mapped as a flat rectangle seen in perspective
    // onto the face's outline, its far half drawn narrower than its near.
    bool perspective = false;

    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

} // namespace pakuma
