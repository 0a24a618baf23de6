#pragma once

#include "presets/ini_entry.h"

#include <string>

namespace pakuma {

// The text of a file holding the entries: comments as stored, then the
// mark and "[section]" or "key=value", every line ended by CR LF whatever
// the platform, since the files travel between systems.
std::string SerializeIni(const IniEntries& entries);

} // namespace pakuma
