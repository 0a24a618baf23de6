#pragma once

#include "platform/pixels/nearest_stretch.h"
#include "render/box_renderer.h"

namespace pakuma {

// The renderer as first described: for every face column the whole image
// is stretched onto a canvas-sized surface and one column of it copied to the
// canvas; rows below the stretch keep older content, which is never
// copied. The baseline that the direct column sampling is checked and
// measured against.
class WholeStretchRenderer : public CBoxRenderer {
protected:
    void DrawFaceColumns(const Image& image, std::int64_t faceWidth,
                         std::span<const StretchedColumn> columns) override
    {
        // A working surface of the canvas's size, as the renderer once used.
        m_whole.Allocate(CanvasSurface().Width(), CanvasSurface().Height());
        for (const StretchedColumn& c : columns) {
            StretchImage(m_whole, image, {0, 0, faceWidth, c.height});
            CanvasSurface().CopyFrom(m_whole, {c.column, 0, 1, c.height}, c.x, c.top);
        }
    }

private:
    Surface m_whole;
};

} // namespace pakuma
