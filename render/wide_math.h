#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace pakuma {

// Settings may hold any 32-bit value, so layout arithmetic runs in 64 bits
// and floating values are truncated toward zero into a range where a few
// further sums cannot overflow.
inline constexpr double kTruncLimit = 9007199254740992.0; // 2^53

inline std::int64_t TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= kTruncLimit)
        return static_cast<std::int64_t>(kTruncLimit);
    if (v <= -kTruncLimit)
        return -static_cast<std::int64_t>(kTruncLimit);
    return static_cast<std::int64_t>(v);
}

inline std::int32_t SaturateInt32(std::int64_t v)
{
    if (v > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// totalHeight * percent / 100, exact and then saturated to 32 bits.
inline std::int32_t PercentOf(std::int32_t total, std::int32_t percent)
{
    return SaturateInt32(std::int64_t{total} * percent / 100);
}

} // namespace pakuma
