#pragma once

#include <string>
#include <vector>

namespace pakuma {

// One entry of an INI file: a section header (empty key), a key/value line,
// or a line that is neither, kept in `verbatim` as it stood, so that a note
// typed into a preset survives every rewrite and stays in that preset.
// Comment lines are not entries; they travel, trimmed and each ended by a
// line feed, in the comments of the entry that follows them. All text is
// bytes, never case-folded.
struct IniEntry {
    std::string comments;
    char commentMark = ' '; // ' ' when active, '#' or ';' when commented out
    std::string section;
    std::string key;
    std::string value;
    std::string verbatim = {}; // only for a line that is neither header nor key

    bool IsVerbatim() const { return !verbatim.empty(); }
    bool IsHeader() const { return key.empty() && !IsVerbatim(); }
    friend bool operator==(const IniEntry&, const IniEntry&) = default;
};

using IniEntries = std::vector<IniEntry>;

} // namespace pakuma
