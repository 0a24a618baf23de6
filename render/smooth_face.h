#pragma once

#include "platform/codecs/image.h"
#include "platform/pixels/surface.h"

#include <cstdint>
#include <vector>

namespace pakuma {

// One face as the layout places it: column k (0 <= k < width) lies at canvas
// x = firstX + k, and is inset by Inset(k) rows at top and bottom of the
// `height` rows from canvas row `top`.
struct FaceShape {
    std::int64_t firstX = 0;
    std::int64_t width = 0;
    std::int64_t top = 0;
    std::int64_t height = 0;
    std::int64_t shortening = 0; // how far the far edge is inset
    bool farEdgeFirst = false;   // column 0 is the far edge (the spine)
    bool perspective = false;    // the picture's columns spread in perspective

    // The stair-step inset of the nearest-pixel mode.
    std::int64_t Inset(std::int64_t k) const
    {
        return shortening * (farEdgeFirst ? width - k : k) / width;
    }
    // The straight top edge that the stair steps follow, in rows below `top`
    // at face x = u (columns from the face's left side). It crosses each
    // column's centre half a row above its exact inset, where the truncated
    // steps lie on average, so that pixels the line covers by half or more
    // are those the stair-step face holds.
    double TopEdge(double u) const;
    // The bottom edge is the top edge mirrored about the face's middle row.
    double BottomEdge(double u) const { return static_cast<double>(height) - TopEdge(u); }
    // The part of pixel (column k, row r below `top`) that lies above the
    // bottom edge moved down by `shift` rows; 0 to 1.
    double ShareAboveBottom(std::int64_t k, std::int64_t r, double shift) const;
    // The part of that pixel between the top and the bottom edge; 0 to 1.
    double Coverage(std::int64_t k, std::int64_t r) const;
};

// A face's area-averaged pixels, column after column, before its edges are
// blended: kept from one render to the next, so that a render that changes
// neither the image nor the face's shape and columns (only the shadow, the
// reflection or where the box stands) does not average the image again.
class SmoothFacePixels {
public:
    // Faces larger than this many pixels are averaged afresh at each render.
    static constexpr std::int64_t kMaxKept = std::int64_t{1} << 22;

    // Column k of the face, rows [0, height - 2 * Inset(k)); null when
    // Prepare found the face too large to keep.
    const std::uint32_t* Column(std::int64_t k) const;
    // Averages the columns [first, end) unless they are kept already.
    void Prepare(const Image& image, const FaceShape& face, std::int64_t first, std::int64_t end);

private:
    // Averages the columns [from, to) into their places, which Prepare has
    // laid out from column `first` on.
    void Average(const Image& image, const FaceShape& face, std::int64_t first, std::int64_t from, std::int64_t to);

    struct Key {
        qint64 image = 0;
        std::int64_t width = 0, height = 0, shortening = 0, first = 0, end = 0;
        bool farEdgeFirst = false;
        bool perspective = false;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key m_key;
    bool m_kept = false;
    std::vector<std::uint32_t> m_pixels;
    std::vector<std::size_t> m_starts; // per column from `first`
};

// Draws the face columns [first, end) area-averaged from the image, the
// slanted edges anti-aliased over what the surface holds there. The
// vertical sides lie on whole pixels and are left hard. As in the
// stair-step mode, a column's rows from rowLimit on are not drawn. The
// averages come from `kept`, which is prepared for this face first.
void DrawSmoothFace(Surface& canvas, const Image& image, const FaceShape& face, std::int64_t first,
                    std::int64_t end, std::int64_t rowLimit, SmoothFacePixels& kept);

} // namespace pakuma
