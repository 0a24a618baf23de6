#pragma once

#include <QString>

#include <string>

namespace pakuma {

// Preset names are the bytes of their section header, compared byte for
// byte; text is only what the user sees and types.

// The name as text: UTF-8 where the bytes are UTF-8, else each byte as its
// Latin-1 character (files from systems with a one-byte character set).
QString DisplayName(const std::string& name);
// The bytes a typed name is stored as (UTF-8).
std::string NameBytes(const QString& typed);

// Why a name cannot be stored as a new preset, as the message the user is
// shown; empty text when it can. The file would lose a name that is empty
// or blank, cut it at "]", read it as a key at "=", or split it at a line
// break, and the preset with it.
QString PresetNameProblem(const std::string& name);

} // namespace pakuma
