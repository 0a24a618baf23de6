#pragma once

namespace pakuma {

// How a picture is drawn, beside the box settings. Chosen per run on the
// command line or per window in the View menu; presets do not hold it.
struct RenderOptions {
    // Faces area-averaged from their images and edges anti-aliased, in
    // place of the nearest-pixel stretch and hard stair-step edges.
    bool smooth = false;

    friend bool operator==(const RenderOptions&, const RenderOptions&) = default;
};

} // namespace pakuma
