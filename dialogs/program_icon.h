#pragma once

#include <QIcon>
#include <QPixmap>

class QWidget;

namespace pakuma {

// The program's icon with every size of the set, so that each use (title
// bar, taskbar, the panel, the about box) takes the nearest one instead of
// enlarging a small one.
QIcon ProgramIcon();

// The icon at `side` logical pixels, sharp at the widget's device pixel ratio.
QPixmap ProgramIconPixmap(const QWidget& widget, int side);

} // namespace pakuma
