#pragma once

#include <cstdint>

namespace pakuma {

// The twelve settings of one render, in the order the panel keeps them and a
// preset stores them. The switches are single bytes; any non-zero is on.
struct BoxParams {
    std::int32_t totalHeight = 200;
    std::int32_t leftPercent = 90;
    std::int32_t rightPercent = 85;
    std::int32_t leftWidth = 20;
    std::int32_t rightWidth = 120;
    std::int32_t shadowLength = 25;
    std::int32_t shadowAngle = 15;
    std::int32_t shadowIntensity = 90;
    std::int32_t reflectionLength = 90;
    std::int32_t reflectionIntensity = 90;
    std::uint8_t useShadow = 1;
    std::uint8_t useReflection = 1;

    friend bool operator==(const BoxParams&, const BoxParams&) = default;
};

// A value-initialised BoxParams holds the built-in preset "default".
inline constexpr BoxParams kDefaultParams{};

} // namespace pakuma
