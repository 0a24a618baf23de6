#include "presets/ini_editor.h"

namespace pakuma {

IniEditor::IniEditor(IniEntries entries)
{
    m_nodes.reserve(entries.size() + 16);
    for (IniEntry& e : entries)
        Append(std::move(e), m_tail);
}

std::size_t IniEditor::Append(IniEntry entry, std::size_t after)
{
    const std::size_t node = m_nodes.size();
    const std::size_t next = after == kEnd ? m_head : m_nodes[after].next;
    m_nodes.push_back({std::move(entry), next});
    (after == kEnd ? m_head : m_nodes[after].next) = node;
    if (next == kEnd)
        m_tail = node;
    Index(node);
    return node;
}

void IniEditor::Index(std::size_t node)
{
    // Only called for entries that come first of their kind: a key is added
    // only where its section has none, a section only where the file has none.
    const IniEntry& e = m_nodes[node].entry;
    // A kept line is no place to put keys after: a section that holds
    // nothing else gets a header of its own when a key is written to it.
    if (e.IsVerbatim())
        return;
    m_firstOfSection.try_emplace(e.section, node);
    if (!e.IsHeader())
        m_firstKey.try_emplace({e.section, e.key}, node);
}

std::vector<std::string> IniEditor::Sections() const
{
    std::vector<std::string> names;
    for (std::size_t n = m_head; n != kEnd; n = m_nodes[n].next)
        if (!m_nodes[n].removed && m_nodes[n].entry.IsHeader())
            names.push_back(m_nodes[n].entry.section);
    return names;
}

bool IniEditor::HasHeader(const std::string& section) const
{
    // A header is the section's first entry unless keys came before it.
    for (std::size_t n = m_head; n != kEnd; n = m_nodes[n].next)
        if (!m_nodes[n].removed && m_nodes[n].entry.IsHeader() && m_nodes[n].entry.section == section)
            return true;
    return false;
}

const IniEntry* IniEditor::Find(const std::string& key, const std::string& section) const
{
    const auto it = m_firstKey.find({section, key});
    return it == m_firstKey.end() ? nullptr : &m_nodes[it->second].entry;
}

void IniEditor::SetValue(const std::string& key, const std::string& value, const std::string& section)
{
    if (const auto it = m_firstKey.find({section, key}); it != m_firstKey.end()) {
        m_nodes[it->second].entry.value = value;
        return;
    }
    if (const auto it = m_firstOfSection.find(section); it != m_firstOfSection.end()) {
        // A new key becomes the section's first, right after its header.
        Append({{}, ' ', section, key, value}, it->second);
        return;
    }
    Append({{}, ' ', section, {}, {}}, m_tail);
    Append({{}, ' ', section, key, value}, m_tail);
}

void IniEditor::RemoveSection(const std::string& section)
{
    if (m_firstOfSection.erase(section) == 0)
        return;
    for (Node& node : m_nodes) {
        if (node.entry.section == section && !node.removed) {
            node.removed = true;
            m_firstKey.erase({section, node.entry.key});
        }
    }
}

IniEntries IniEditor::Entries() const
{
    IniEntries entries;
    entries.reserve(m_nodes.size());
    for (std::size_t n = m_head; n != kEnd; n = m_nodes[n].next)
        if (!m_nodes[n].removed)
            entries.push_back(m_nodes[n].entry);
    return entries;
}

} // namespace pakuma
