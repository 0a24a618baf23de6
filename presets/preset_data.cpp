/*
 * Turns box settings into the preset "data" text and back. Both directions walk kBoxSettings in
 * the same order, so the n-th number belongs to the n-th setting. ParsePresetData reads each field
 * through ScanInt, which advances the shared position only when it finds a number.
 */
#include "presets/preset_data.h"

#include <algorithm>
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
    // Capping the magnitude at 2^32 keeps it from overflowing, and any value that large clamps
    // anyway. For example, "99999999999" stops growing at 4294967296 and clamps to 2147483647,
    // while "-2147483648" reads exactly.
    constexpr std::int64_t kCap = std::int64_t{1} << 32;
    for (; p < text.size() && IsDigit(text[p]); ++p)
        magnitude = std::min(kCap, magnitude * 10 + (text[p] - '0'));
    pos = p;
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::string FormatPresetData(const BoxParams& params)
{
    std::string text;
    for (const BoxSetting& setting : kBoxSettings) {
        if (&setting != kBoxSettings)
            text += ',';
        text += std::to_string(setting.Get(params));
    }
    return text;
}

BoxParams ParsePresetData(std::string_view text, BoxParams start)
{
    BoxParams p = start;
    std::size_t pos = 0;
    for (const BoxSetting& setting : kBoxSettings) {
        if (&setting != kBoxSettings) {
            // ScanInt skips white space after a comma but not before one, so "5, 7" sets two
            // settings, while "5 ,7" sets only the first.
            if (pos >= text.size() || text[pos] != ',')
                break;
            ++pos;
        }
        const std::optional<std::int32_t> value = ScanInt(text, pos);
        if (!value)
            break;
        setting.Set(p, *value);
    }
    return p;
}

} // namespace pakuma
