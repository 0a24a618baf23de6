#pragma once

#include <QByteArray>

namespace pakuma {

// Some decoders hand back a partly grey picture for a file that was cut
// off. These checks catch that for the formats where it happens, so that a
// truncated file counts as unreadable like any other damaged one.
bool LooksComplete(const QByteArray& data);

} // namespace pakuma
