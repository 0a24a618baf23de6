#pragma once

#include "render/box_params.h"

#include <QSize>

#include <optional>

namespace pakuma {

// Every length setting (box height, face widths, shadow and reflection
// lengths) times factor, to the nearest pixel; a positive length stays at
// least 1 so that no face or effect disappears. Percentages, the angle and
// the intensities are kept.
BoxParams ScaleLengths(const BoxParams& params, double factor);

// The size of the box picture these settings give.
QSize BoxPictureSize(const BoxParams& params);

// Whether the box picture of these settings fits within the size.
bool FitsWithin(const BoxParams& params, QSize within);

// The largest factor for ScaleLengths whose box picture fits within the
// size; nothing when even the smallest box does not fit.
std::optional<double> FitFactor(const BoxParams& params, QSize within);

} // namespace pakuma
