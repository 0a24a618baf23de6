#include "presets/ini_writer.h"

namespace pakuma {

std::string SerializeIni(const IniEntries& entries)
{
    std::string text;
    for (const IniEntry& e : entries) {
        // Comments go out byte for byte, each line feed as CR LF.
        for (const char c : e.comments) {
            if (c == '\n')
                text.push_back('\r');
            text.push_back(c);
        }
        if (e.IsVerbatim()) {
            text.append(e.verbatim).append("\r\n");
            continue;
        }
        text.push_back(e.commentMark);
        if (e.IsHeader())
            text.append("[").append(e.section).append("]");
        else
            text.append(e.key).append("=").append(e.value);
        text.append("\r\n");
    }
    return text;
}

} // namespace pakuma
