#include "render/smooth_face.h"

#include "platform/pixels/area_stretch.h"
#include "platform/pixels/split_work.h"
#include "render/perspective_face.h"
#include "render/pixel_share.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace pakuma {
namespace {

// The part of pixel row r, over columns [u0, u0 + 1), lying above the line
// y = a * u + b (that is, rows r .. r + 1 with y below the line's value).
double ShareAbove(double a, double b, double u0, std::int64_t r)
{
    return PixelShareAbove(a * u0 + b - static_cast<double>(r), a);
}

std::uint32_t Mix(std::uint32_t over, std::uint32_t under, double share)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double o = (over >> shift) & 0xFF;
        const double u = (under >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>(std::floor(u + (o - u) * share + 0.5)) << shift;
    }
    return out;
}

} // namespace

double FaceShape::TopEdge(double u) const
{
    const double w = static_cast<double>(width);
    const double q = farEdgeFirst ? w + 0.5 - u : u - 0.5;
    // Truncation toward zero moves a positive inset up and a negative one down.
    const double lean = shortening >= 0 ? -0.5 : 0.5;
    return static_cast<double>(shortening) * q / w + lean;
}

double FaceShape::ShareAboveBottom(std::int64_t k, std::int64_t r, double shift) const
{
    const double at0 = BottomEdge(0.0);
    return ShareAbove(BottomEdge(1.0) - at0, at0 + shift, static_cast<double>(k), r);
}

double FaceShape::Coverage(std::int64_t k, std::int64_t r) const
{
    const double at0 = TopEdge(0.0);
    const double aboveTop = ShareAbove(TopEdge(1.0) - at0, at0, static_cast<double>(k), r);
    return std::clamp(ShareAboveBottom(k, r, 0.0) - aboveTop, 0.0, 1.0);
}

namespace {

// A face's area-averaged columns, spread evenly or in perspective.
class FaceColumns {
public:
    FaceColumns(const Image& image, const FaceShape& face, std::int64_t first, std::int64_t end)
    {
        const PerspectiveSpread spread = SpreadOf(face.height, face.shortening, face.farEdgeFirst);
        if (face.perspective && spread.Applies())
            m_perspective.emplace(image, spread, face.width, first, end);
        else
            m_even.emplace(image, face.width, first, end);
    }
    void Column(std::int64_t k, std::int64_t height, std::int64_t d0, std::int64_t d1, std::uint32_t* out) const
    {
        if (m_perspective)
            m_perspective->Column(k, height, d0, d1, out);
        else
            m_even->Column(k, height, d0, d1, out);
    }

private:
    std::optional<AreaColumns> m_even;
    std::optional<PerspectiveColumns> m_perspective;
};

// Columns averaged at a time: as many as keep their sums across within
// this many bytes. The more columns, the longer the runs of each image row
// read in one go, which the processor fetches ahead far better than short
// pieces of many rows.
constexpr std::uint64_t kAcrossBytes = std::uint64_t{8} << 20;

// Averaging reads about a nanosecond's worth per image pixel, so a second
// thread pays for its start well below the drawing's threshold.
constexpr std::int64_t kSharedAveragingPixels = std::int64_t{1} << 18;

std::int64_t ColumnsAtOnce(const Image& image)
{
    const std::uint64_t perColumn = std::max<std::uint64_t>(1, AreaColumns::BytesFor(image, 0, 1));
    return static_cast<std::int64_t>(std::max<std::uint64_t>(1, kAcrossBytes / perColumn));
}

// Rows [d0, d1) of column k from the kept pixels; rows outside the column
// repeat its edge rows.
void KeptRows(const std::uint32_t* column, std::int64_t h, std::int64_t d0, std::int64_t d1, std::uint32_t* out)
{
    for (std::int64_t d = d0; d < d1; ++d)
        out[d - d0] = column[std::clamp<std::int64_t>(d, 0, h - 1)];
}

void DrawColumns(Surface& canvas, const Image& image, const FaceShape& face, std::int64_t first,
                 std::int64_t end, std::int64_t rowLimit, const SmoothFacePixels& kept)
{
    std::optional<FaceColumns> across;
    if (!kept.Column(first))
        across.emplace(image, face, first, end);
    const Surface::Pixels px = canvas.Lock({});
    std::vector<std::uint32_t> column;
    for (std::int64_t k = first; k < end; ++k) {
        const std::int64_t x = face.firstX + k;
        const std::int64_t inset = face.Inset(k);
        const std::int64_t h = face.height - 2 * inset;
        if (h <= 0 || x < 0 || x >= canvas.Width())
            continue;
        const double u = static_cast<double>(k);
        const double t0 = face.TopEdge(u), t1 = face.TopEdge(u + 1.0);
        const double height = static_cast<double>(face.height);
        // Rows the face touches at all, then those it fills.
        const auto touchTop = static_cast<std::int64_t>(std::floor(std::min(t0, t1)));
        const auto touchEnd = static_cast<std::int64_t>(std::ceil(height - std::min(t0, t1)));
        const auto fullTop = static_cast<std::int64_t>(std::ceil(std::max(t0, t1)));
        const auto fullEnd = static_cast<std::int64_t>(std::floor(height - std::max(t0, t1)));
        const std::int64_t r0 = std::max(touchTop, -face.top);
        const std::int64_t r1 = std::min({touchEnd, canvas.Height() - face.top, inset + rowLimit});
        if (r0 >= r1)
            continue;
        column.resize(static_cast<std::size_t>(r1 - r0));
        if (across)
            across->Column(k, h, r0 - inset, r1 - inset, column.data());
        else
            KeptRows(kept.Column(k), h, r0 - inset, r1 - inset, column.data());
        canvas.MarkDirty({x, face.top + r0, 1, r1 - r0});
        for (std::int64_t r = r0; r < r1; ++r) {
            std::uint32_t& dst = px.At(x, face.top + r);
            const std::uint32_t src = column[static_cast<std::size_t>(r - r0)];
            if (r >= fullTop && r < fullEnd)
                dst = src;
            else
                dst = Mix(src, dst, face.Coverage(k, r));
        }
    }
}

} // namespace

const std::uint32_t* SmoothFacePixels::Column(std::int64_t k) const
{
    if (!m_kept || k < m_key.first || k >= m_key.end)
        return nullptr;
    return m_pixels.data() + m_starts[static_cast<std::size_t>(k - m_key.first)];
}

void SmoothFacePixels::Prepare(const Image& image, const FaceShape& face, std::int64_t first, std::int64_t end)
{
    const Key key{image.ToQImage().cacheKey(), face.width, face.height, face.shortening, first, end, face.farEdgeFirst,
                  face.perspective};
    if (m_kept && key == m_key)
        return;
    m_kept = false;
    m_pixels.clear();
    m_starts.clear();
    std::int64_t total = 0;
    for (std::int64_t k = first; k < end && total <= kMaxKept; ++k) {
        m_starts.push_back(static_cast<std::size_t>(total));
        total += std::max<std::int64_t>(0, face.height - 2 * face.Inset(k));
    }
    if (total > kMaxKept || first >= end) {
        m_starts.clear();
        return;
    }
    m_pixels.resize(static_cast<std::size_t>(total));
    // Every face column reads its own image columns of every row, so two
    // halves of the columns share the work evenly and write apart.
    const auto count = static_cast<std::size_t>(end - first);
    const WorkSplit split{count / 2, std::int64_t{image.Width()} * image.Height() * (end - first) / face.width};
    DrawInParts(
        count, split,
        [&](std::size_t from, std::size_t to) {
            Average(image, face, first, first + static_cast<std::int64_t>(from), first + static_cast<std::int64_t>(to));
        },
        kSharedAveragingPixels);
    m_key = key;
    m_kept = true;
}

void SmoothFacePixels::Average(const Image& image, const FaceShape& face, std::int64_t first, std::int64_t from,
                               std::int64_t to)
{
    const std::int64_t atOnce = ColumnsAtOnce(image);
    for (std::int64_t k0 = from; k0 < to; k0 += atOnce) {
        const std::int64_t k1 = std::min(to, k0 + atOnce);
        const FaceColumns across(image, face, k0, k1);
        for (std::int64_t k = k0; k < k1; ++k) {
            const std::int64_t h = std::max<std::int64_t>(0, face.height - 2 * face.Inset(k));
            across.Column(k, h, 0, h, m_pixels.data() + m_starts[static_cast<std::size_t>(k - first)]);
        }
    }
}

void DrawSmoothFace(Surface& canvas, const Image& image, const FaceShape& face, std::int64_t first,
                    std::int64_t end, std::int64_t rowLimit, SmoothFacePixels& kept)
{
    if (image.IsEmpty() || face.width <= 0 || canvas.IsNull())
        return;
    kept.Prepare(image, face, first, end);
    const std::int64_t atOnce = ColumnsAtOnce(image);
    for (std::int64_t k = first; k < end; k += atOnce)
        DrawColumns(canvas, image, face, k, std::min(end, k + atOnce), rowLimit, kept);
}

} // namespace pakuma
