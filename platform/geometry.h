#pragma once

#include <cstdint>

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

} // namespace pakuma
