#include "render/view3d/view3d_settings.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pakuma {
namespace {

std::optional<QString> OutOfRange(const char* name, double value, double lo, double hi)
{
    // Written so that NaN fails as well.
    if (value >= lo && value <= hi)
        return std::nullopt;
    return QStringLiteral("%1 must be from %2 to %3, not %4")
        .arg(QLatin1String(name))
        .arg(lo)
        .arg(hi)
        .arg(value);
}

} // namespace

std::optional<QString> ProportionsProblem(const BoxProportions& box)
{
    const double sides[] = {box.width, box.height, box.depth};
    for (const double side : sides)
        if (!(side > 0) || !std::isfinite(side))
            return QStringLiteral("box: every side must be a positive number");
    const auto [shortest, longest] = std::minmax({box.width, box.height, box.depth});
    if (longest > View3DSettings::kMaxAspect * shortest)
        return QStringLiteral("box: the longest side may be at most %1 times the shortest")
            .arg(View3DSettings::kMaxAspect);
    return std::nullopt;
}

std::optional<QString> View3DProblem(const View3DSettings& s)
{
    if (auto p = OutOfRange("turn", s.turn, View3DSettings::kMinTurn, View3DSettings::kMaxTurn))
        return p;
    if (auto p = OutOfRange("tilt", s.tilt, View3DSettings::kMinTilt, View3DSettings::kMaxTilt))
        return p;
    if (auto p = OutOfRange("distance", s.distance, View3DSettings::kMinDistance, View3DSettings::kMaxDistance))
        return p;
    if (auto p = OutOfRange("shading", s.shading, 0, 100))
        return p;
    if (s.box)
        return ProportionsProblem(*s.box);
    return std::nullopt;
}

std::optional<BoxProportions> ParseBoxProportions(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 3)
        return std::nullopt;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok || !(v[i] > 0) || !std::isfinite(v[i]))
            return std::nullopt;
    }
    return BoxProportions{v[0], v[1], v[2]};
}

} // namespace pakuma
