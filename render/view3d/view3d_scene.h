#pragma once

#include "render/box_layout.h"
#include "render/view3d/box_camera.h"
#include "render/view3d/sample_raster.h"
#include "render/view3d/view3d_settings.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pakuma {

// The classic settings that the 3D view reads: the nearest vertical edge's
// height in pixels, and the shadow and reflection in pixels of that height.
struct View3DEffects {
    std::int64_t totalHeight = 200;
    std::int64_t shadowLength = 25;
    std::int64_t shadowAngle = 15; // degrees from straight left toward straight back
    int shadowIntensity = 90;
    std::int64_t reflectionLength = 90;
    int reflectionIntensity = 90;
};

// The effects as the renderer's settings give them.
View3DEffects EffectsOf(const RendererSettings& settings);

enum class FacePicture { Front, Spine, Top, Bottom };

// A face as the camera sees it on the canvas.
struct SceneFace {
    Outline outline;
    std::array<Point2, 4> planeCorners{}; // the whole plane's, (s, t) = (0, 0), (1, 0), (1, 1), (0, 1)
    ProjectiveMap canvasToPlane;          // to (s, t) in [0, 1]^2
    FacePicture picture = FacePicture::Front;
    double shade = 0; // -1 (black) .. 0 (as drawn) .. 1 (white)
};

struct View3DScene {
    std::vector<SceneFace> faces;      // the box's faces the camera sees
    std::vector<SceneFace> reflection; // the box mirrored in the floor, cut where its fade ends
    std::optional<FloorShadow> shadow;
    BoxLayout layout; // the box picture's size and place (boxW, boxH, cX, cY) on the canvas
};

// Where the box, its reflection and its shadow lie on a canvas of this
// size. The camera must see the whole box (CameraProblem).
View3DScene LayOutView3D(const View3DSettings& settings, const BoxModel& box, const View3DEffects& effects,
                         std::int64_t canvasW, std::int64_t canvasH);

// How much a face turned this way darkens (< 0) or lightens (> 0) under
// the light from above, front left, at full shading.
double ShadeOf(Vec3 outward);

} // namespace pakuma
