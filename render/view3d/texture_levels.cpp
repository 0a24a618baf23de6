/*
 * Makes and keeps area-averaged reductions of pictures by powers of two, per axis. Get looks up
 * the (picture, across, down) triple in a small first-in-first-out cache keyed by the QImage cache
 * key. On a miss it builds the reduction one band of columns at a time through AreaColumns, and
 * stores it unless the picture is small. LevelsFor picks the halving counts for a wanted drawn
 * size.
 */
#include "render/view3d/texture_levels.h"

#include "platform/pixels/area_stretch.h"

#include <algorithm>
#include <vector>

namespace pakuma {
namespace {

// Byte budget for one band of columns: atOnce is this divided by what one column costs, so a wide
// picture is reduced in several bands.
constexpr std::uint64_t kAcrossBytes = std::uint64_t{8} << 20;
// Pictures with fewer than this many pixels (65536, e.g. 256 x 256) are returned without being
// cached.
constexpr std::int64_t kKeptFrom = std::int64_t{1} << 16;

} // namespace

Texels TexelsOf(const Image& image)
{
    if (image.IsEmpty())
        return {};
    return {image.Row(0), image.ToQImage().bytesPerLine() / 4, image.Width(), image.Height()};
}

std::pair<int, int> TextureLevels::LevelsFor(const Image& image, double width, double height)
{
    // Counts halvings while one more still leaves at least `least` pixels, rounding up. For size
    // 1000 and least 200, halving gives 500 and then 250; 125 would be too small, so the count is
    // 2.
    const auto levels = [](std::int64_t size, double least) {
        int n = 0;
        while (n < 30 && static_cast<double>((size + (std::int64_t{1} << (n + 1)) - 1) >> (n + 1)) >= least)
            ++n;
        return n;
    };
    return {levels(image.Width(), width), levels(image.Height(), height)};
}

Image TextureLevels::Get(const Image& image, int across, int down)
{
    if (image.IsEmpty() || (across == 0 && down == 0))
        return image;
    const qint64 key = image.ToQImage().cacheKey();
    for (const Level& l : m_levels)
        if (l.image == key && l.across == across && l.down == down)
            return l.pixels;
    const int w = std::max(1, static_cast<int>((std::int64_t{image.Width()} + (std::int64_t{1} << across) - 1) >> across));
    const int h = std::max(1, static_cast<int>((std::int64_t{image.Height()} + (std::int64_t{1} << down) - 1) >> down));
    QImage reduced(w, h, QImage::Format_RGB32);
    // If the reduced image cannot be allocated, the full picture is returned instead.
    if (reduced.isNull())
        return image;
    // A few columns at a time keep the sums across small.
    const std::uint64_t perColumn = std::max<std::uint64_t>(1, AreaColumns::BytesFor(image, 0, 1));
    const int atOnce = static_cast<int>(std::clamp<std::uint64_t>(kAcrossBytes / perColumn, 1, static_cast<std::uint64_t>(w)));
    std::vector<std::uint32_t> column(static_cast<std::size_t>(h));
    for (int x0 = 0; x0 < w; x0 += atOnce) {
        const int x1 = std::min(w, x0 + atOnce);
        const AreaColumns columns(image, w, x0, x1);
        for (int x = x0; x < x1; ++x) {
            columns.Column(x, h, 0, h, column.data());
            for (int y = 0; y < h; ++y)
                reinterpret_cast<std::uint32_t*>(reduced.scanLine(y))[x] = column[static_cast<std::size_t>(y)];
        }
    }
    // Small pictures (the carried edge rows, made afresh at every render)
    // are reduced again at little cost and would only push out large ones.
    if (std::int64_t{image.Width()} * image.Height() < kKeptFrom)
        return Image(std::move(reduced));
    // When the cache is full the oldest reduction is dropped, so at most kKept are held.
    if (m_levels.size() >= kKept)
        m_levels.pop_front();
    m_levels.push_back({key, across, down, Image(std::move(reduced))});
    return m_levels.back().pixels;
}

} // namespace pakuma
