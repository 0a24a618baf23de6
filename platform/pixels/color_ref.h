#pragma once

#include <cstdint>

namespace pakuma {

// A colour as the drawing code sees it: 0x00BBGGRR, red in the lowest byte.
using ColorRef = std::uint32_t;

inline constexpr ColorRef kWhite = 0x00FFFFFFu;

constexpr ColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<ColorRef>(red & 0xFF) | (static_cast<ColorRef>(green & 0xFF) << 8)
        | (static_cast<ColorRef>(blue & 0xFF) << 16);
}

constexpr ColorRef Grey(int level) { return MakeColorRef(level, level, level); }
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// Surfaces store 0xFFRRGGBB words; these convert across that edge.
constexpr ColorRef FromArgb(std::uint32_t argb)
{
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

constexpr std::uint32_t ToArgb(ColorRef c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

} // namespace pakuma
