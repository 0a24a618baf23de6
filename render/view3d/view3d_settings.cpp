/*
 * Checks the 3D view settings and box proportions, returning a translated message that names what
 * is wrong, and parses a W:H:D box text. kViewSettings ties each camera number to its range, its
 * whole-number rule and its accessors. View3DProblem checks every setting by looping over that
 * table, then checks the box proportions if they are given.
 */
#include "render/view3d/view3d_settings.h"

#include <QCoreApplication>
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
    // The message gives name, range and value, e.g. "tilt must be from -30 to 60, not 75".
    return QCoreApplication::translate("View3D", "%1 must be from %2 to %3, not %4")
        .arg(QLatin1String(name))
        .arg(lo)
        .arg(hi)
        .arg(value);
}

} // namespace

std::optional<QString> ViewSetting::Problem(double value) const
{
    if (auto p = OutOfRange(name, value, minimum, maximum))
        return p;
    // Checked after the range, so a shading of 12.5 passes the range and fails here.
    if (whole && value != std::trunc(value))
        return QCoreApplication::translate("View3D", "%1 must be a whole number, not %2").arg(QLatin1String(name)).arg(value);
    return std::nullopt;
}

// The shading setter turns any value outside 0..100, NaN included, into -1, which the minimum of 0
// then refuses. A value in range is truncated, so only the whole-number check before it keeps the
// value exact.
const ViewSetting kViewSettings[4] = {
    {"turn", "Show the box in 3D, turned from its front face on (0) to its spine face on (90 degrees).",
     View3DSettings::kMinTurn, View3DSettings::kMaxTurn, false, [](const View3DSettings& s) { return s.turn; },
     [](View3DSettings& s, double v) { s.turn = v; }},
    {"tilt", "Raise the eye above the box's mid height, in degrees; above 0 the top shows.",
     View3DSettings::kMinTilt, View3DSettings::kMaxTilt, false, [](const View3DSettings& s) { return s.tilt; },
     [](View3DSettings& s, double v) { s.tilt = v; }},
    {"distance", "Distance of the eye from the box's centre in box heights; larger is flatter.",
     View3DSettings::kMinDistance, View3DSettings::kMaxDistance, false,
     [](const View3DSettings& s) { return s.distance; }, [](View3DSettings& s, double v) { s.distance = v; }},
    {"shading", "Darken or lighten the spine and top by their angle to a light from above, front left, by at "
                "most this percentage.",
     0, 100, true, [](const View3DSettings& s) { return static_cast<double>(s.shading); },
     // Callers check the range first; anything else still stays refused.
     [](View3DSettings& s, double v) { s.shading = v >= 0 && v <= 100 ? static_cast<int>(v) : -1; }},
};

std::optional<QString> ProportionsProblem(const BoxProportions& box)
{
    const double sides[] = {box.width, box.height, box.depth};
    // !(side > 0) refuses NaN as well as zero and negative sides.
    for (const double side : sides)
        if (!(side > 0) || !std::isfinite(side))
            return QCoreApplication::translate("View3D", "box: every side must be a positive number");
    const auto [shortest, longest] = std::minmax({box.width, box.height, box.depth});
    // Sides 1, 150 and 2 are refused, because 150 is more than 100 times 1.
    if (longest > View3DSettings::kMaxAspect * shortest)
        return QCoreApplication::translate("View3D", "box: the longest side may be at most %1 times the shortest")
            .arg(View3DSettings::kMaxAspect);
    return std::nullopt;
}

std::optional<QString> View3DProblem(const View3DSettings& s)
{
    // The first failing setting in table order is reported; the box is checked only when it is
    // given.
    for (const ViewSetting& setting : kViewSettings)
        if (auto p = setting.Problem(setting.get(s)))
            return p;
    if (s.box)
        return ProportionsProblem(*s.box);
    return std::nullopt;
}

BoxProportions PictureProportions(QSize front, QSize spine)
{
    // A 600 x 900 front gives a width of about 0.667 at height 1.
    return {static_cast<double>(front.width()) / front.height(), 1.0,
            static_cast<double>(spine.width()) / spine.height()};
}

std::optional<BoxProportions> ParseBoxProportions(const QString& text)
{
    // Needs exactly three parts: " 2 : 3:1" gives 2, 3, 1, while "2:3", "2:0:1" or "2:x:1" give
    // nothing.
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
