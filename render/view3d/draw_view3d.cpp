#include "render/box_renderer.h"
#include "render/view3d/view3d_scene.h"
#include "render/wide_math.h"

#include <array>
#include <cmath>
#include <deque>

namespace pakuma {
namespace {

// Samples a side of a pixel in smooth mode: 4 points, each reading a
// picture reduced to about a pixel per sample, average the picture over the
// pixel within a fraction of a percent of a ray cast with 64, and give the
// outline 5 levels of cover.
constexpr int kSmoothSamples = 2;

double Length(Point2 a, Point2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

ProjectiveMap ScaledBy(double sx, double sy)
{
    ProjectiveMap m;
    m.m[0][0] = sx;
    m.m[1][1] = sy;
    return m;
}

// One row of a picture, for a face that carries an edge of it on.
Image RowOf(const Image& image, int y) { return Image(image.ToQImage().copy(0, y, image.Width(), 1)); }

} // namespace

std::optional<BoxProportions> CBoxRenderer::View3DProportions(const Image& front, const Image& spine) const
{
    if (m_view3d->box)
        return m_view3d->box;
    if (front.IsEmpty() || spine.IsEmpty())
        return std::nullopt;
    return PictureProportions({front.Width(), front.Height()}, {spine.Width(), spine.Height()});
}

void CBoxRenderer::DrawView3D()
{
    m_renderLayout = BoxLayout{};
    m_renderLayout.canvasW = m_canvasWidth;
    m_renderLayout.canvasH = m_canvasHeight;
    m_boxWidth = m_boxHeight = 0;
    const View3DSettings& settings = *m_view3d;
    if (const auto problem = View3DProblem(settings)) {
        AwaitCanvas();
        ShowMessage(*problem);
        return;
    }
    const Image front = LoadFaceImage(m_rightImagePath, {});
    const Image spine = LoadFaceImage(m_leftImagePath, {});
    AwaitCanvas();
    if (front.IsEmpty() || spine.IsEmpty()) {
        if (front.IsEmpty())
            ShowMessage(kMsgCantLoadRight);
        if (spine.IsEmpty())
            ShowMessage(kMsgCantLoadLeft);
        m_settings.useShadow = m_settings.useReflection = false;
        return;
    }
    const BoxProportions proportions = *View3DProportions(front, spine);
    const BoxModel box = ModelOf(proportions);
    const auto problem = ProportionsProblem(proportions);
    const auto cameraProblem = problem ? problem : CameraProblem(box, settings);
    if (cameraProblem) {
        ShowMessage(*cameraProblem);
        return;
    }
    m_view3dProportions = proportions;
    Image top;
    if (!settings.topImage.isEmpty()) {
        top = LoadFaceImage(settings.topImage, {});
        if (top.IsEmpty())
            ShowMessage(kMsgCantLoadTop);
    }
    if (top.IsEmpty())
        top = RowOf(front, 0);
    const std::array<Image, 4> pictures{front, spine, top, RowOf(front, front.Height() - 1)};
    const View3DScene scene = LayOutView3D(settings, box, EffectsOf(m_settings), m_canvasWidth, m_canvasHeight);
    m_renderLayout = scene.layout;
    m_boxWidth = SaturateInt32(scene.layout.boxW);
    m_boxHeight = SaturateInt32(scene.layout.boxH);
    DrawScene(scene, pictures);
}

void CBoxRenderer::DrawScene(const View3DScene& scene, const std::array<Image, 4>& pictures)
{
    const bool smooth = m_options.smooth;
    SampleRaster raster(m_canvasDC, smooth ? kSmoothSamples : 1);
    std::deque<FaceTone> tones;    // the faces point at them
    std::deque<Image> textures;    // and read from these
    const auto toRaster = [&](const SceneFace& f, bool mirrored) {
        const Image& picture = pictures[static_cast<std::size_t>(f.picture)];
        // In smooth mode the picture is read reduced to about a pixel per
        // sample where the face is largest.
        const auto& c = f.planeCorners;
        const auto [across, down] = smooth
            ? TextureLevels::LevelsFor(picture, kSmoothSamples * std::max(Length(c[0], c[1]), Length(c[3], c[2])),
                                       kSmoothSamples * std::max(Length(c[0], c[3]), Length(c[1], c[2])))
            : std::pair{0, 0};
        const Image& texture = textures.emplace_back(m_textureLevels.Get(picture, across, down));
        FaceTone& tone = tones.emplace_back(f.shade == 0 ? FaceTone::Plain() : FaceTone::Shaded(f.shade));
        if (mirrored)
            tone.FadeOverRows(static_cast<double>(m_settings.totalHeight) / texture.Height(), static_cast<double>(m_settings.reflectionLength),
                              m_settings.reflectionIntensity);
        const ProjectiveMap toTexel = ScaledBy(texture.Width(), texture.Height()).After(f.canvasToPlane);
        return RasterFace{f.outline, toTexel, TexelsOf(texture), &tone};
    };
    const auto draw = [&](const std::vector<SceneFace>& faces, bool mirrored) {
        std::vector<RasterFace> rasters;
        for (const SceneFace& f : faces)
            rasters.push_back(toRaster(f, mirrored));
        raster.DrawFaces(rasters);
    };
    // The floor first: the box stands in front of its reflection and shadow.
    if (m_settings.useReflection)
        draw(scene.reflection, true);
    if (m_settings.useShadow && scene.shadow)
        raster.DrawShadow(*scene.shadow);
    draw(scene.faces, false);
}

} // namespace pakuma
