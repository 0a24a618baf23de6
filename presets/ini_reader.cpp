#include "presets/ini_reader.h"

namespace pakuma {
namespace {

constexpr std::string_view kSpace = " \t\n\r";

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

void ReadLine(std::string_view line, ReadState& state)
{
    line = Trim(line);
    if (line.empty())
        return; // blank lines leave no trace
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
    ReadState state;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        ReadLine(text.substr(0, end), state);
        text.remove_prefix(end + 1);
    }
    return std::move(state.entries);
}

} // namespace pakuma
