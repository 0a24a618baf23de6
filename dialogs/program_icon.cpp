/*
 * Builds the program's icon from four bundled PNG sizes, and draws it for a widget at that
 * widget's device pixel ratio.
 */
#include "dialogs/program_icon.h"

#include <QWidget>

namespace pakuma {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int side : {16, 32, 48, 256})
        icon.addFile(QStringLiteral(":/icons/pakuma-%1.png").arg(side), QSize(side, side));
    return icon;
}

QPixmap ProgramIconPixmap(const QWidget& widget, int side)
{
    return ProgramIcon().pixmap(QSize(side, side), widget.devicePixelRatioF());
}

} // namespace pakuma
