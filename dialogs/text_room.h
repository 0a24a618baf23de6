#pragma once

#include "dialogs/dialog_units.h"

class QWidget;

namespace pakuma {

// Plain labels and check boxes of a fixed layout whose text is wider, in
// this font or language, than the layout gave them grow to the right, into
// free room only: up to the next control on their row, their group box's
// inner edge or the parent's. Controls that size themselves are left as
// they are.
void WidenTextsIntoRoom(QWidget& parent, const DialogUnits& du);

} // namespace pakuma
