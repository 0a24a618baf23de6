#include "presets/preset_data.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace pakuma {
namespace {

bool IsScanSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One "%d": optional white space, an optional sign, at least one digit.
std::optional<std::int32_t> ScanInt(std::string_view text, std::size_t& pos)
{
    std::size_t p = pos;
    while (p < text.size() && IsScanSpace(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        negative = text[p++] == '-';
    if (p >= text.size() || !IsDigit(text[p]))
        return std::nullopt;
    std::int64_t magnitude = 0;
    constexpr std::int64_t kCap = std::int64_t{1} << 32;
    for (; p < text.size() && IsDigit(text[p]); ++p)
        magnitude = std::min(kCap, magnitude * 10 + (text[p] - '0'));
    pos = p;
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

std::array<std::int32_t*, 10> IntFields(BoxParams& p)
{
    return {&p.totalHeight,     &p.leftPercent,     &p.rightPercent,     &p.leftWidth,
            &p.rightWidth,      &p.shadowLength,    &p.shadowAngle,      &p.shadowIntensity,
            &p.reflectionLength, &p.reflectionIntensity};
}

} // namespace

std::string FormatPresetData(const BoxParams& params)
{
    BoxParams p = params;
    std::string text;
    for (std::int32_t* field : IntFields(p))
        text += std::to_string(*field) + ',';
    text += std::to_string(unsigned{p.useShadow}) + ',' + std::to_string(unsigned{p.useReflection});
    return text;
}

BoxParams ParsePresetData(std::string_view text, BoxParams start)
{
    BoxParams p = start;
    const std::array<std::int32_t*, 10> ints = IntFields(p);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != ',')
                break;
            ++pos;
        }
        const std::optional<std::int32_t> value = ScanInt(text, pos);
        if (!value)
            break;
        if (i < ints.size())
            *ints[i] = *value;
        else
            (i == 10 ? p.useShadow : p.useReflection) = static_cast<std::uint8_t>(*value & 0xFF);
    }
    return p;
}

} // namespace pakuma
