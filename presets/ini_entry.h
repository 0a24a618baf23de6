#pragma once

#include <string>
#include <vector>

namespace pakuma {

// One entry of an INI file: a section header (empty key) or a key/value
// line. Comment lines are not entries; they travel, trimmed and each ended
// by a line feed, in the comments of the entry that follows them. All text
// is bytes, never case-folded.
struct IniEntry {
    std::string comments;
    char commentMark = ' '; // ' ' when active, '#' or ';' when commented out
    std::string section;
    std::string key;
    std::string value;

    bool IsHeader() const { return key.empty(); }
    friend bool operator==(const IniEntry&, const IniEntry&) = default;
};

using IniEntries = std::vector<IniEntry>;

} // namespace pakuma
