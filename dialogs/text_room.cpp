/*
 * Widens plain labels and check boxes whose text is wider than the fixed layout gave them,
 * rightwards only, up to the room RoomRight finds among the parent's direct children.
 */
#include "dialogs/text_room.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace pakuma {
namespace {

// The right edge a text control may grow to.
int RoomRight(const QWidget& control, const QWidget& parent, const DialogUnits& du)
{
    const QRect own = control.geometry();
    // The default limit keeps a margin of two dialog units from the parent's right edge.
    int limit = parent.width() - du.X(2);
    for (const QWidget* other : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = other->geometry();
        // Only siblings whose vertical extent overlaps the control's stand in its way.
        if (other == &control || r.bottom() < own.top() || r.top() > own.bottom())
            continue;
        // An enclosing group box stops the control three units inside its right edge; any other
        // overlapping sibling that starts further right stops it just before its left edge.
        if (qobject_cast<const QGroupBox*>(other) && r.contains(own))
            limit = std::min(limit, r.right() - du.X(3));
        else if (r.left() > own.left())
            limit = std::min(limit, r.left() - 1);
    }
    return limit;
}

bool HoldsPlainText(const QWidget& control)
{
    // Exactly these classes: a subclass (a link) fits itself.
    const QByteArray type = control.metaObject()->className();
    if (type == "QLabel")
        return !static_cast<const QLabel&>(control).text().isEmpty();
    return type == "QCheckBox";
}

} // namespace

void WidenTextsIntoRoom(QWidget& parent, const DialogUnits& du)
{
    for (QWidget* control : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!HoldsPlainText(*control))
            continue;
        const int needed = control->sizeHint().width();
        if (needed <= control->width())
            continue;
        const int right = std::min(control->x() + needed - 1, RoomRight(*control, parent, du));
        // The control never shrinks: when the room is less than its current width, the width stays
        // as it is.
        control->resize(std::max(control->width(), right - control->x() + 1), control->height());
    }
}

} // namespace pakuma
