#include "presets/ini_reader.h"

#include <algorithm>

namespace pakuma {
namespace {

constexpr std::string_view kSpace = " \t\n\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s)
{
    const auto first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

bool Has(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// What reading carries from one line to the next.
struct ReadState {
    std::string pendingComments;
    std::string section;
    IniEntries entries;
};

// A line that is neither header, key nor comment stays as it stood, in the
// section it sits in, with the comments above it.
void KeepLine(std::string_view raw, ReadState& state)
{
    IniEntry entry;
    entry.comments = std::move(state.pendingComments);
    state.pendingComments.clear();
    entry.section = state.section;
    entry.verbatim = raw;
    state.entries.push_back(std::move(entry));
}

void ReadLine(std::string_view raw, ReadState& state)
{
    std::string_view line = Trim(raw);
    if (line.empty())
        return; // blank lines leave no trace
    if (line.front() != '#' && line.front() != ';' && !Has(line, '[') && !Has(line, '='))
        return KeepLine(raw, state);
    IniEntry entry;
    if (line.front() == '#' || line.front() == ';') {
        if (!Has(line, '[') && !Has(line, '=')) {
            state.pendingComments.append(line).push_back('\n');
            return;
        }
        entry.commentMark = line.front();
        line = Trim(line.substr(1));
    }
    if (Has(line, '[')) {
        // The first character goes, whatever it is; the name ends before the
        // first "]". A line without "]" keeps the rest as the name.
        line.remove_prefix(1);
        line = line.substr(0, line.find(']'));
        entry.comments = std::move(state.pendingComments);
        state.pendingComments.clear();
        entry.section = line;
        state.section = line;
    }
    if (Has(line, '=')) {
        // A line both rules apply to is a key; comments taken by the header
        // rule are lost, as they always were.
        entry.comments = std::move(state.pendingComments);
        state.pendingComments.clear();
        const auto eq = line.find('=');
        entry.section = state.section;
        entry.key = line.substr(0, eq);
        entry.value = line.substr(eq + 1);
    }
    if (state.pendingComments.empty())
        state.entries.push_back(std::move(entry));
}

} // namespace

IniEntries ParseIni(std::string_view text)
{
    // A byte-order mark from an editor is not part of the first line.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    ReadState state;
    // LF, CR LF and CR alone all end a line (the empty line between CR and
    // LF leaves no trace), and so does the end of the text.
    while (!text.empty()) {
        const auto end = std::min(text.find_first_of("\r\n"), text.size());
        ReadLine(text.substr(0, end), state);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return std::move(state.entries);
}

} // namespace pakuma
