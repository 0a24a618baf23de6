#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace pakuma {

// Coordinates are 64-bit so that layouts computed from extreme settings
// never overflow before they are clipped to a surface.
struct Point64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const Point64&, const Point64&) = default;
};

struct Rect64 {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

inline bool IsEmpty(const Rect64& r) { return r.width <= 0 || r.height <= 0; }

inline Rect64 Intersect(const Rect64& a, const Rect64& b)
{
    const std::int64_t left = a.x > b.x ? a.x : b.x;
    const std::int64_t top = a.y > b.y ? a.y : b.y;
    const std::int64_t right = a.x + a.width < b.x + b.width ? a.x + a.width : b.x + b.width;
    const std::int64_t bottom = a.y + a.height < b.y + b.height ? a.y + a.height : b.y + b.height;
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

// The pixels the corners span, edges included; empty for no corners.
inline Rect64 BoundingBox(std::span<const Point64> corners)
{
    if (corners.empty())
        return {};
    const auto [minX, maxX] = std::minmax_element(corners.begin(), corners.end(),
                                                  [](const Point64& a, const Point64& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(corners.begin(), corners.end(),
                                                  [](const Point64& a, const Point64& b) { return a.y < b.y; });
    return {minX->x, minY->y, maxX->x - minX->x + 1, maxY->y - minY->y + 1};
}

} // namespace pakuma
