#pragma once

#include <QString>

#include <functional>

namespace pakuma {

// Opens a web or "mailto:" target with the desktop's handler. The result
// follows the classic shell codes: above 32 is success, 31 means no
// handler for the target, 2 that the opener itself was not found.
int OpenWithDesktop(const QString& target);

// Tests decide what opening a target gives; an empty function restores
// the desktop.
using LinkOpener = std::function<int(const QString&)>;
void SetLinkOpener(LinkOpener opener);
int OpenLink(const QString& target);

} // namespace pakuma
