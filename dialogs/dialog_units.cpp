#include "dialogs/dialog_units.h"

#include <QFontMetrics>

#include <algorithm>

namespace pakuma {
namespace {

DialogUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half of the width of 26 letters, rounded: the mean of 52.
    return {std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
    : DialogUnits(BaseUnitsOf(font))
{
}

} // namespace pakuma
