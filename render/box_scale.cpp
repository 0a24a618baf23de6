#include "render/box_scale.h"

#include "render/box_layout.h"
#include "render/view3d/view3d_scene.h"
#include "render/wide_math.h"

#include <cmath>
#include <cstdint>

namespace pakuma {
namespace {

std::int32_t ScaleLength(std::int32_t length, double factor)
{
    const std::int32_t scaled = SaturateInt32(TruncToInt(std::round(length * factor)));
    return length > 0 && scaled < 1 ? 1 : scaled;
}

// Beyond this the lengths saturate and a larger factor changes nothing.
constexpr double kLargestFactor = 1e9;

} // namespace

BoxParams ScaleLengths(const BoxParams& params, double factor)
{
    BoxParams p = params;
    for (const BoxSetting& setting : kBoxSettings)
        if (setting.isLength)
            setting.Set(p, ScaleLength(setting.Get(params), factor));
    return p;
}

QSize BoxPictureSize(const BoxParams& p)
{
    const BoxLayout l = ComputeLayout(ResolveSettings(p), 0, 0);
    return {SaturateInt32(l.boxW), SaturateInt32(l.boxH)};
}

QSize View3DPictureSize(const BoxParams& params, const View3DSettings& view, const BoxProportions& proportions)
{
    const BoxModel box = ModelOf(proportions);
    if (View3DProblem(view) || ProportionsProblem(proportions) || CameraProblem(box, view))
        return {};
    const BoxLayout l = LayOutView3D(view, box, EffectsOf(ResolveSettings(params)), 0, 0).layout;
    return {SaturateInt32(l.boxW), SaturateInt32(l.boxH)};
}

bool FitsWithin(const BoxParams& params, QSize within, const PictureSizeOf& sizeOf)
{
    const QSize size = sizeOf(params);
    return size.width() <= within.width() && size.height() <= within.height();
}

std::optional<double> FitFactor(const BoxParams& params, QSize within, const PictureSizeOf& sizeOf)
{
    // The picture grows with the factor (each length is rounded on its own,
    // so not in proportion), which makes the largest fitting factor a
    // matter of bisection between one that fits and one that does not.
    double fits = 0.0;
    double tooLarge = 1.0;
    while (FitsWithin(ScaleLengths(params, tooLarge), within, sizeOf) && tooLarge < kLargestFactor) {
        fits = tooLarge;
        tooLarge *= 2.0;
    }
    if (tooLarge >= kLargestFactor)
        return kLargestFactor;
    for (int i = 0; i < 64 && tooLarge - fits > fits * 1e-12; ++i) {
        const double middle = (fits + tooLarge) / 2.0;
        (FitsWithin(ScaleLengths(params, middle), within, sizeOf) ? fits : tooLarge) = middle;
    }
    if (!FitsWithin(ScaleLengths(params, fits), within, sizeOf))
        return std::nullopt;
    return fits;
}

} // namespace pakuma
