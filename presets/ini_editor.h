#pragma once

#include "presets/ini_entry.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pakuma {

// Changes a file's entries in memory the way the INI operations change the
// file, so that many changes cost one read and one write. Lookups are
// indexed: a change among thousands of sections does not scan them all.
class IniEditor {
public:
    explicit IniEditor(IniEntries entries);

    // Every section header's name in file order, repeats included.
    std::vector<std::string> Sections() const;
    bool HasSection(const std::string& section) const { return m_firstOfSection.contains(section); }
    bool HasHeader(const std::string& section) const;
    // The first entry with that section and key, or nullptr.
    const IniEntry* Find(const std::string& key, const std::string& section) const;

    // As a write of one value to the file: the first such key changes; a
    // new key goes right after its section's first entry; a new section
    // goes at the end with the key.
    void SetValue(const std::string& key, const std::string& value, const std::string& section);
    // Every entry of the section goes, with the comments it carries.
    void RemoveSection(const std::string& section);

    IniEntries Entries() const;

private:
    struct Node {
        IniEntry entry;
        std::size_t next;
        bool removed = false;
    };
    std::size_t Append(IniEntry entry, std::size_t after);
    void Index(std::size_t node);

    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
    std::vector<Node> m_nodes; // file order runs through `next`
    std::size_t m_head = kEnd;
    std::size_t m_tail = kEnd;
    std::map<std::string, std::size_t> m_firstOfSection;
    std::map<std::pair<std::string, std::string>, std::size_t> m_firstKey;
};

} // namespace pakuma
