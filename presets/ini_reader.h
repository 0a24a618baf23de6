#pragma once

#include "presets/ini_entry.h"

#include <string_view>

namespace pakuma {

// Classifies the lines of an INI text into entries, by the program's own
// rules. Only lines ended by a line feed count.
IniEntries ParseIni(std::string_view text);

} // namespace pakuma
