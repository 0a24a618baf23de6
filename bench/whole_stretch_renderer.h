#pragma once

#include "platform/nearest_stretch.h"
#include "render/box_renderer.h"

namespace pakuma {

// The renderer as first described: for every face column the whole image
// is stretched onto the scratch surface and one column of it copied to the
// canvas; rows below the stretch keep older content, which is never
// copied. The baseline that the direct column sampling is checked and
// measured against.
class WholeStretchRenderer : public CBoxRenderer {
protected:
    void DrawFaceColumns(const Image& image, std::int64_t faceWidth,
                         std::span<const StretchedColumn> columns) override
    {
        for (const StretchedColumn& c : columns) {
            StretchImage(Scratch(), image, {0, 0, faceWidth, c.height});
            CanvasSurface().CopyFrom(Scratch(), {c.column, 0, 1, c.height}, c.x, c.top);
        }
    }
};

} // namespace pakuma
