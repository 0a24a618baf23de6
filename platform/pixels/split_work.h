#pragma once

#include <cstddef>
#include "platform/pixels/work_aside.h"

#include <cstdint>
#include <span>

namespace pakuma {

// Drawing work of at least this many pixels is shared by two threads.
inline constexpr std::int64_t kSharedWorkPixels = std::int64_t{1} << 20;

// Where a list of drawing items splits into two parts of about equal work.
struct WorkSplit {
    std::size_t middle = 0;  // the second part's first item
    std::int64_t pixels = 0; // the work of all items
};

// Splits the items by their pixels, summed in order, as evenly as a
// boundary at a multiple of `step` (items drawn in groups of it) allows.
template <typename Item, typename Pixels>
WorkSplit EvenSplit(std::span<const Item> items, Pixels pixels, std::size_t step = 1)
{
    WorkSplit split;
    for (const Item& item : items)
        split.pixels += pixels(item);
    std::int64_t sum = 0;
    std::size_t i = 0;
    while (i < items.size() && 2 * (sum + pixels(items[i])) <= split.pixels)
        sum += pixels(items[i++]);
    split.middle = i / step * step;
    return split;
}

// Calls draw(first, end) over the items [0, count): for work of at least
// `sharedFrom` pixels as the split's two parts, the first on a second
// thread (on this one when none can be started); otherwise as one. The
// parts must write apart and read nothing the other writes, so that the
// result is the same either way.
template <typename Draw>
void DrawInParts(std::size_t count, const WorkSplit& split, Draw draw, std::int64_t sharedFrom = kSharedWorkPixels)
{
    if (split.pixels < sharedFrom || split.middle == 0 || split.middle >= count) {
        draw(std::size_t{0}, count);
        return;
    }
    std::future<void> aside = StartAside([&draw, &split] { draw(std::size_t{0}, split.middle); });
    draw(split.middle, count);
    aside.get();
}

} // namespace pakuma
