#pragma once

#include <QString>

namespace pakuma {

// The file dialogs each reopen in the folder the user last chose a file
// from; the memory lives in the settings profile, so it outlasts the run.
enum class DialogFolder { OpenImage, SaveImage };

// The remembered folder while it still exists; otherwise the user's
// pictures folder, or home.
QString LastFolder(DialogFolder which);
// Remembers the folder that holds `chosenFile`.
void RememberFolder(DialogFolder which, const QString& chosenFile);

} // namespace pakuma
