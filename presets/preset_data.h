#pragma once

#include "render/box_params.h"

#include <string>
#include <string_view>

namespace pakuma {

// The "data" value of a preset: the settings in the order of kBoxSettings as
// "%d" numbers joined by single commas, the switches as the unsigned value
// of their byte.
std::string FormatPresetData(const BoxParams& params);

// Reads up to one number per setting the way a formatted scan of
// "%d,%d,...,%d" does: white space before a number is skipped, a comma must
// follow a number directly, and reading stops at the first text that does
// not fit. Fields that the text does not supply keep their value in
// `start`; the switches take the low eight bits of their number. A number
// too large for 32 bits is held at the nearest end of the range.
BoxParams ParsePresetData(std::string_view text, BoxParams start);

} // namespace pakuma
