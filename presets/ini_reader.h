#pragma once

#include "presets/ini_entry.h"

#include <string_view>

namespace pakuma {

// Classifies the lines of an INI text into entries, by the program's own
// rules. Lines end at LF, CR LF or CR, and the last one needs no line end;
// a UTF-8 byte-order mark at the start is skipped.
IniEntries ParseIni(std::string_view text);

} // namespace pakuma
