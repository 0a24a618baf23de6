#pragma once

#include "platform/codecs/image.h"
#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"
#include "platform/pixels/nearest_stretch.h"
#include "render/box_layout.h"
#include "render/crt_random.h"
#include "render/image_canvas.h"
#include "render/message_sink.h"
#include "render/render_options.h"
#include "render/smooth_face.h"
#include "render/view3d/texture_levels.h"
#include "render/view3d/view3d_settings.h"

#include <QString>

#include <array>
#include <cstdint>
#include <future>
#include <optional>

namespace pakuma {

struct View3DScene;

// Constant-opacity blend used for the floor shadow: source over destination
// at 100 of 255, no per-pixel alpha.
struct BlendFunction {
    int op = 0;
    int flags = 0;
    int sourceConstantAlpha = 100;
    int alphaFormat = 0;
};

// How Save writes the box picture, beyond its own pixels.
struct ExportOptions {
    int jpegQuality = kDefaultJpegQuality;
    PngCompression pngCompression = PngCompression::Default;
    // Empty: the file is the box picture's size. Otherwise at least that
    // size, the picture centred on a margin.
    QSize outputSize;
    // A format that holds alpha gets a transparent background (and margin); others,
    // which hold no alpha, stay white.
    bool transparent = false;
    // The format written; none: the one the file name's extension names.
    std::optional<ImageFormat> format;
};

// Draws the box picture: both faces from their image files, the reflection
// below them and the banded shadow to their left, onto the canvas.
class CBoxRenderer : public CImageCanvas {
public:
    static constexpr std::int64_t kMaxBands = 10000;
    // Canvases of at least this many pixels are made on a second thread.
    static constexpr std::int64_t kCanvasMadeAside = std::int64_t{1} << 23;

    explicit CBoxRenderer(IMessageSink* messages = nullptr);

    void SetMessageSink(IMessageSink* messages) { m_messages = messages; }
    void SetBoxGeometry(int totalHeight, int leftHeight, int rightHeight, int leftWidth, int rightWidth);
    void SetShadow(int length, int angle, int intensity);
    void SetReflection(int length, int intensity);
    void SetSwitches(bool useShadow, bool useReflection);
    // Takes one group of the settings, as the four setters above do.
    void TakeSettings(const RendererSettings& settings, SettingGroup group);
    const RendererSettings& Settings() const { return m_settings; }
    void SetImagePaths(const QString& leftPath, const QString& rightPath);
    const QString& LeftImagePath() const { return m_leftImagePath; }
    const QString& RightImagePath() const { return m_rightImagePath; }
    void SetRenderOptions(const RenderOptions& options) { m_options = options; }
    const RenderOptions& Options() const { return m_options; }
    // With settings, the box is drawn as an object seen by a camera and the
    // classic widths and percentages do not apply; without, as always.
    void SetView3D(std::optional<View3DSettings> view) { m_view3d = std::move(view); }
    const std::optional<View3DSettings>& View3D() const { return m_view3d; }
    void SetExportOptions(const ExportOptions& options) { m_export = options; }

    void SetSize(int cx, int cy) override;
    RenderOutcome Render() override;
    bool Save(const QString& path) override;
    QSize GetSize() const override { return {m_boxWidth, m_boxHeight}; }

    // The canvas as last rendered with its white background taken out:
    // premultiplied ARGB that, composited over white, is the canvas again.
    // Faces are opaque, the shadow black with the alpha of its darkness,
    // the reflection fades out. Null before the first render.
    QImage TransparentCanvas() const;

    // The layout the next render will use at the current canvas size.
    BoxLayout Layout() const;
    bool ShadowEnabled() const { return m_settings.useShadow != 0; }
    bool ReflectionEnabled() const { return m_settings.useReflection != 0; }
    // Restarts the shadow's noise; the sequence otherwise continues from
    // render to render, as the window's one renderer shows it.
    void SeedNoise(std::uint32_t seed) { m_noise.Seed(seed); }

protected:
    void CreateSurfaces(bool first) override;

    // Seams for measuring: where face images come from and how a face's
    // columns are drawn. The defaults decode the file and sample only the
    // pixels each column shows. In smooth mode leastSize is the smallest an
    // image may be reduced to and still give the face the same pixels, within
    // the mode's accuracy; otherwise it is empty.
    virtual Image LoadFaceImage(const QString& path, QSize leastSize) const;
    // In exact mode, a face image of which the render reads only the part
    // partFor names (for the image's size); by default the whole image, as
    // LoadFaceImage gives it.
    virtual Image LoadFacePart(const QString& path, const PartFor& partFor) const;
    virtual void DrawFaceColumns(const Image& image, std::int64_t faceWidth,
                                 std::span<const StretchedColumn> columns);

    // Makes the scratch surface the canvas's size, white in the shadow's
    // columns [0, drawnRight); the shadow neither reads nor draws beyond.
    virtual void PrepareScratch(std::int64_t drawnRight);

    // The whole render; a failed allocation anywhere in it throws.
    void Draw();
    void DrawFaces();
    // Waits until the canvas being made aside is ready; returns at once
    // when none is.
    void AwaitCanvas();
    // A surface the render needs that could not be made: the render fails.
    void Require(const Surface& surface) const;
    void DrawReflection();
    void DrawSmoothReflection(const BoxLayout& l);
    void DrawShadow();
    void DrawTipFade(std::int64_t x, std::int64_t y, std::int64_t n, std::int64_t i);
    void DrawFloorShadow(std::int64_t x0, std::int64_t y0, std::int64_t w0);
    void DrawView3D();

    Surface& Scratch() { return m_scratchDC; }
    Surface& CanvasSurface() { return m_canvasDC; }

private:
    struct Face;
    void DrawFace(const Face& face, const BoxLayout& l);
    ImagePart SampledPart(const Face& face, const BoxLayout& l, std::int64_t first, std::int64_t last,
                          QSize size) const;
    std::vector<std::int32_t> SampledRows(const Face& face, const BoxLayout& l, std::int64_t first, std::int64_t last,
                                          std::int64_t imageHeight) const;
    std::vector<std::int32_t> SampledColumns(const Face& face, std::int64_t first, std::int64_t last,
                                             std::int64_t imageWidth) const;
    // The picture Save writes to path; null when its memory cannot be had.
    QImage Picture(const QString& path);
    void ShowMessage(const QString& text);
    std::optional<BoxProportions> View3DProportions(const Image& front, const Image& spine) const;
    void DrawScene(const View3DScene& scene, const std::array<Image, 4>& pictures);

    std::int32_t m_boxWidth = 0;
    std::int32_t m_boxHeight = 0;
    QString m_leftImagePath;
    QString m_rightImagePath;
    // The four groups of settings as last set, all zero until then. The
    // switches are also cleared by a face that fails to load.
    RendererSettings m_settings = ResolveSettings({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    RenderOptions m_options;
    Surface m_scratchDC; // also stands for its bitmap
    BlendFunction m_blend;
    CrtRandom m_noise;

    IMessageSink* m_messages = nullptr;
    ExportOptions m_export;
    // The layout of the current or last render: the drawing steps and Save
    // use it rather than working it out again.
    BoxLayout m_renderLayout;
    // A large canvas being made on a second thread.
    std::future<Surface> m_canvasMade;
    // Smooth mode's averaged faces (front, spine), kept between renders.
    SmoothFacePixels m_smoothPixels[2];
    std::optional<View3DSettings> m_view3d;
    // The proportions the last 3D render drew, its pictures' own when the
    // settings give none.
    BoxProportions m_view3dProportions;
    TextureLevels m_textureLevels;
};

} // namespace pakuma
