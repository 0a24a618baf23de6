#pragma once

#include "render/view3d/view3d_settings.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pakuma {

// How a preset's box is seen, in keys of its section beside "data", so that
// "data" keeps the twelve settings alone: a program that knows only those
// reads them as ever, and a preset without these keys is the classic view,
// as every preset written before them is.
//   view=3d                    the 3D view is on (anything else: classic)
//   turn=, tilt=, distance=, shading=   numbers, as kViewSettings names them
//   box=W:H:D                  the box's proportions (none: the pictures')
//   top=PATH                   the top image, percent-encoded bytes
struct PresetView {
    std::optional<View3DSettings> view3d; // none: the classic view
    // The first value that cannot be used, naming its key; the 3D view is
    // then left off. Empty when every value can.
    QString problem;

    friend bool operator==(const PresetView&, const PresetView&) = default;
};

inline const std::string kViewKey = "view";

// The keys and values a preset with this view holds, beside "data" and
// "current", in the order they are best read; none for the classic view.
std::vector<std::pair<std::string, std::string>> FormatPresetView(const std::optional<View3DSettings>& view);

// Reads the view from a section's keys; `value` gives a key's value, or
// nothing when the section lacks the key.
using PresetValue = std::function<std::optional<std::string>(const std::string& key)>;
PresetView ParsePresetView(const PresetValue& value);

} // namespace pakuma
