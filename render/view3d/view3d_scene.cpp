/*
 * Turns the box, the view settings and the classic effects into what is drawn: the faces the
 * camera sees, their mirror images in the floor and the shadow polygon, each projected onto the
 * canvas. The camera is scaled so the nearest vertical edge is totalHeight pixels, and everything
 * is projected once with no offset to find its extent. That extent's size and centring give the
 * layout, and the screen is set again so the extent's corner lands at (cX, cY). Faces are built
 * after that second SetScreen, since their outlines and maps use it.
 */
#include "render/view3d/view3d_scene.h"

#include "render/wide_math.h"

#include <algorithm>
#include <cmath>

namespace pakuma {
namespace {

// The light comes from above, in front and to the left; the front face,
// which it meets at this strength, keeps its colours.
constexpr Vec3 kLight{-0.4, -0.8, 1.0};
// ShadeOf maps this light to 0. The light is not divided by kLight's length (about 1.34), so a
// face turned straight at it reaches a shade of about 0.68, not 1.
constexpr double kFrontLight = 0.8;

// The mirror image of a plane in the floor.
FacePlane Mirrored(const FacePlane& p)
{
    // The floor is z = 0, so mirroring negates z of the origin and of both edge vectors.
    const auto flip = [](Vec3 v) { return Vec3{v.x, v.y, -v.z}; };
    return {flip(p.origin), flip(p.across), flip(p.down)};
}

std::vector<Point2> ConvexHull(std::vector<Point2> p)
{
    // Monotone chain: points are sorted by x then y, and a lower and then an upper chain are
    // built. A turn <= 0 pops the middle point, so collinear points are dropped.
    std::sort(p.begin(), p.end(), [](Point2 a, Point2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](Point2 o, Point2 a, Point2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Point2> hull(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], p[i - 1]) <= 0)
            --k;
        hull[k++] = p[i - 1];
    }
    // The last point pushed repeats the first one, so it is cut.
    hull.resize(k > 0 ? k - 1 : 0);
    return hull;
}

// The part of a floor polygon at least `nearest` in front of the camera.
std::vector<Point2> InFront(const std::vector<Point2>& floor, const BoxCamera& camera, double nearest)
{
    std::vector<Point2> out;
    // Signed distance past the nearest allowed depth; the polygon is clipped where this is 0.
    const auto depth = [&](Point2 p) { return camera.Depth({p.x, p.y, 0}) - nearest; };
    for (std::size_t i = 0; i < floor.size(); ++i) {
        const Point2 a = floor[i], b = floor[(i + 1) % floor.size()];
        const double da = depth(a), db = depth(b);
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The crossing of depth 0 is found linearly: da = 2 and db = -1 give t = 2/3 of the
            // way from a to b.
            const double t = da / (da - db);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
        }
    }
    return out;
}

struct Extent {
    // Starting inverted lets the first Add set every bound.
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    void Add(Point2 p)
    {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

// The shadow's floor polygon: the footprint swept along the direction.
std::vector<Point2> ShadowFloor(const BoxModel& box, Point2 direction, double length)
{
    std::vector<Point2> points;
    for (const Vec3& foot : box.Feet()) {
        points.push_back({foot.x, foot.y});
        points.push_back({foot.x + length * direction.x, foot.y + length * direction.y});
    }
    return ConvexHull(points);
}

SceneFace FaceOf(const BoxCamera& camera, const FacePlane& plane, FacePicture picture, double shade, double fromT)
{
    SceneFace f;
    f.picture = picture;
    f.shade = shade;
    f.planeCorners = {camera.Project(plane.At(0, 0)), camera.Project(plane.At(1, 0)), camera.Project(plane.At(1, 1)),
                      camera.Project(plane.At(0, 1))};
    // The outline starts at t = fromT, so with fromT above 0 only t from fromT to 1 is drawn.
    // planeCorners and canvasToPlane still cover the whole plane.
    f.outline.Add(camera.Project(plane.At(0, fromT)));
    f.outline.Add(camera.Project(plane.At(1, fromT)));
    f.outline.Add(f.planeCorners[2]);
    f.outline.Add(f.planeCorners[3]);
    f.canvasToPlane = camera.PlaneToPicture(plane).Inverse();
    return f;
}

// The height on the picture, at scale 1, of the vertical edge nearest to
// the eye (by its middle) as it shows face on at its depth: at a tilt of 0
// its drawn height. Seen steeply from above, the drawn edge shortens toward
// nothing and could not set the size.
double NearestEdgeHeight(const BoxModel& box, const BoxCamera& camera)
{
    // Squared distances are compared; on a tie the first foot is kept.
    double nearest = INFINITY, depth = 0;
    for (const Vec3& foot : box.Feet()) {
        const Vec3 middle = foot + Vec3{0, 0, 0.5};
        const Vec3 away = middle - camera.Eye();
        if (Dot(away, away) < nearest) {
            nearest = Dot(away, away);
            depth = camera.Depth(middle);
        }
    }
    // A unit-high edge at depth d shows 1/d tall at scale 1, so LayOutView3D's scale is
    // totalHeight times d. For example, 200 px at depth 4 gives 800.
    return 1.0 / depth;
}

} // namespace

View3DEffects EffectsOf(const RendererSettings& s)
{
    return {s.totalHeight, s.shadowLength, s.shadowAngle, s.shadowIntensity, s.reflectionLength, s.reflectionIntensity};
}

double ShadeOf(Vec3 outward)
{
    const double light = std::max(0.0, Dot(outward, kLight) / std::sqrt(Dot(outward, outward)));
    // A light of 0.8 gives 0 and a light of 0 gives -1; the caller scales the result by the
    // shading fraction.
    return std::clamp((light - kFrontLight) / kFrontLight, -1.0, 1.0);
}

View3DScene LayOutView3D(const View3DSettings& s, const BoxModel& box, const View3DEffects& e, std::int64_t canvasW,
                         std::int64_t canvasH)
{
    View3DScene scene;
    scene.layout.canvasW = canvasW;
    scene.layout.canvasH = canvasH;
    BoxCamera camera(box, s.turn, s.tilt, s.distance);
    const double scale = static_cast<double>(e.totalHeight) / NearestEdgeHeight(box, camera);
    // A totalHeight of 0, a zero depth (1/0 makes scale 0) or a non-finite value leaves the scene
    // with only the canvas size and no faces.
    if (!(scale > 0) || !std::isfinite(scale))
        return scene;
    camera.SetScreen(scale, {0, 0});

    Extent extent;
    for (const Vec3& foot : box.Feet())
        for (const double z : {0.0, 1.0})
            extent.Add(camera.Project({foot.x, foot.y, z}));
    // The floor is seen only from above it.
    const bool floorSeen = camera.Eye().z > 1e-9;
    // Reflection depth as a fraction of the box height, at most 1: 90 px of a 200 px height gives
    // 0.45.
    const double reach = e.reflectionLength > 0 ? std::min(1.0, static_cast<double>(e.reflectionLength) / static_cast<double>(e.totalHeight)) : 0.0;
    bool reflects = floorSeen && reach > 0;
    // The reflection is dropped unless every foot's point at that depth below the floor is at
    // least kNearestCorner in front.
    for (const Vec3& foot : box.Feet())
        reflects = reflects && camera.Depth({foot.x, foot.y, -reach}) >= kNearestCorner;
    if (reflects)
        for (const Vec3& foot : box.Feet())
            extent.Add(camera.Project({foot.x, foot.y, -reach}));
    // Shadow length in box heights: 25 px of 200 gives 0.125.
    const double length = static_cast<double>(e.shadowLength) / static_cast<double>(e.totalHeight);
    const double angle = static_cast<double>(std::clamp<std::int64_t>(e.shadowAngle, -360, 360)) * kDegToRad;
    // After the clamp to plus or minus 360 degrees, an angle of 0 points along -x and 90 along +y.
    const Point2 direction{-std::cos(angle), std::sin(angle)};
    std::vector<Point2> shadowFloor;
    if (floorSeen && length > 0 && std::isfinite(length))
        shadowFloor = InFront(ShadowFloor(box, direction, length), camera, kNearestCorner);
    for (const Point2& p : shadowFloor)
        extent.Add(camera.Project({p.x, p.y, 0}));

    BoxLayout& l = scene.layout;
    l.boxW = TruncToInt(std::ceil(extent.x1 - extent.x0));
    l.boxH = TruncToInt(std::ceil(extent.y1 - extent.y0));
    // A box wider or taller than the canvas is placed at 0 rather than at a negative offset.
    l.cX = canvasW > l.boxW ? (canvasW - l.boxW) / 2 : 0;
    l.cY = canvasH > l.boxH ? (canvasH - l.boxH) / 2 : 0;
    // Shifts the projection so the extent's left and top edges fall on cX and cY.
    camera.SetScreen(scale, {static_cast<double>(l.cX) - extent.x0, static_cast<double>(l.cY) - extent.y0});

    const double shading = s.shading / 100.0;
    const auto add = [&](const FacePlane& plane, FacePicture picture) {
        if (camera.Sees(plane))
            scene.faces.push_back(FaceOf(camera, plane, picture, shading * ShadeOf(plane.Outward()), 0));
    };
    add(box.Front(), FacePicture::Front);
    add(box.Spine(), FacePicture::Spine);
    add(box.Top(), FacePicture::Top);
    add(box.Bottom(), FacePicture::Bottom);
    // A vertical face's mirror image shows its same side.
    if (reflects) {
        // Only the vertical faces are mirrored. Each is shaded by the unmirrored face's outward
        // direction and its outline is cut to t from 1 - reach.
        for (const auto& [plane, picture] : {std::pair{box.Front(), FacePicture::Front}, std::pair{box.Spine(), FacePicture::Spine}})
            if (camera.Sees(plane))
                scene.reflection.push_back(
                    FaceOf(camera, Mirrored(plane), picture, shading * ShadeOf(plane.Outward()), 1.0 - reach));
    }
    if (shadowFloor.size() >= 3) {
        FloorShadow shadow;
        for (const Point2& p : shadowFloor)
            if (shadow.outline.count < 8)
                shadow.outline.Add(camera.Project({p.x, p.y, 0}));
        // A floor plane with across along x and down along y, so the map gives floor (x, y) for a
        // canvas point.
        shadow.canvasToFloor = camera.PlaneToPicture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}).Inverse();
        shadow.width = box.width;
        shadow.depth = box.depth;
        shadow.length = length;
        shadow.direction = direction;
        // Bands follow the shadow length in pixels, kept within 1 to 10000.
        shadow.bands = std::clamp<std::int64_t>(e.shadowLength, 1, 10000);
        shadow.intensity = std::clamp(e.shadowIntensity, 0, 255);
        scene.shadow = shadow;
    }
    return scene;
}

} // namespace pakuma
