#pragma once

#include "render/box_params.h"
#include "render/view3d/view3d_settings.h"

#include <QSize>

#include <functional>
#include <optional>

namespace pakuma {

// Every length setting (box height, face widths, shadow and reflection
// lengths) times factor, to the nearest pixel; a positive length stays at
// least 1 so that no face or effect disappears. Percentages, the angle and
// the intensities are kept.
BoxParams ScaleLengths(const BoxParams& params, double factor);

// The size of the box picture these settings give.
QSize BoxPictureSize(const BoxParams& params);

// The size of the 3D view's box picture, its reflection and shadow
// included, for a box of these proportions; empty when the settings, the
// proportions or the camera cannot be drawn.
QSize View3DPictureSize(const BoxParams& params, const View3DSettings& view, const BoxProportions& proportions);

// How large a box picture the settings give: BoxPictureSize, or a 3D view's.
using PictureSizeOf = std::function<QSize(const BoxParams&)>;

// Whether the box picture of these settings fits within the size.
bool FitsWithin(const BoxParams& params, QSize within, const PictureSizeOf& sizeOf = BoxPictureSize);

// The largest factor for ScaleLengths whose box picture fits within the
// size; nothing when even the smallest box does not fit.
std::optional<double> FitFactor(const BoxParams& params, QSize within, const PictureSizeOf& sizeOf = BoxPictureSize);

} // namespace pakuma
