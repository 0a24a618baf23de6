#pragma once

namespace pakuma {

// Installs the program's texts and Qt's own (the file dialogs' and message
// boxes') in the user's language, as the locale names it (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG). English needs none: its texts are the source.
// Takes effect once, after the application object exists.
void InstallTranslations();

} // namespace pakuma
