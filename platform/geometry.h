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

} // namespace pakuma
