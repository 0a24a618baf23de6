#include "render/box_renderer.h"

#include "platform/codecs/image_loader.h"
#include "platform/pixels/work_aside.h"

#include <QDebug>

#include <new>

namespace pakuma {

CBoxRenderer::CBoxRenderer(IMessageSink* messages)
    : m_messages(messages)
{
}

void CBoxRenderer::SetBoxGeometry(int totalHeight, int leftHeight, int rightHeight, int leftWidth,
                                  int rightWidth)
{
    m_settings.totalHeight = totalHeight;
    m_settings.leftHeight = leftHeight;
    m_settings.rightHeight = rightHeight;
    m_settings.leftWidth = leftWidth;
    m_settings.rightWidth = rightWidth;
}

void CBoxRenderer::SetShadow(int length, int angle, int intensity)
{
    m_settings.shadowLength = length;
    m_settings.shadowAngle = angle;
    m_settings.shadowIntensity = intensity;
}

void CBoxRenderer::SetReflection(int length, int intensity)
{
    m_settings.reflectionLength = length;
    m_settings.reflectionIntensity = intensity;
}

void CBoxRenderer::SetSwitches(bool useShadow, bool useReflection)
{
    m_settings.useShadow = useShadow;
    m_settings.useReflection = useReflection;
}

void CBoxRenderer::TakeSettings(const RendererSettings& settings, SettingGroup group)
{
    for (const BoxSetting& setting : kBoxSettings)
        if (setting.group == group)
            setting.Set(m_settings, setting.Get(settings));
    if (group == SettingGroup::Box) {
        m_settings.leftHeight = settings.leftHeight;
        m_settings.rightHeight = settings.rightHeight;
    }
}

void CBoxRenderer::SetImagePaths(const QString& leftPath, const QString& rightPath)
{
    m_leftImagePath = leftPath;
    m_rightImagePath = rightPath;
}

void CBoxRenderer::SetSize(int cx, int cy)
{
    m_canvasWidth = cx;
    m_canvasHeight = cy;
}

BoxLayout CBoxRenderer::Layout() const
{
    return ComputeLayout(m_settings, m_canvasWidth, m_canvasHeight);
}

void CBoxRenderer::CreateSurfaces(bool /*first*/)
{
    // The canvas gets the current size, white. The shadow makes its own
    // scratch surface when it is drawn, after the face images are let go. A
    // size that cannot be allocated leaves the canvas null, and the render
    // fails.
    m_canvasDC.Create(m_canvasWidth, m_canvasHeight);
    m_noSurfaces = false;
}

RenderOutcome CBoxRenderer::Render()
{
    m_renderFailure.clear();
    try {
        Draw();
    } catch (const std::bad_alloc&) {
        // Nothing half drawn is shown or saved.
        if (m_canvasMade.valid())
            m_canvasMade.wait();
        m_canvasMade = {};
        m_canvasDC = Surface();
        m_scratchDC = Surface();
        m_renderFailure = NotEnoughMemory(m_canvasWidth, m_canvasHeight);
    }
    return {m_renderFailure};
}

void CBoxRenderer::Draw()
{
    // CreateSurfaces leaves the canvas white, so no separate fill is needed.
    // A large canvas takes about as long to make (fresh memory is touched
    // page by page) as a large face takes to decode, so it is made beside
    // the decoding of the first face; drawing waits for it.
    // The task is handed the old canvas (whose memory it may reuse) and
    // hands the new one back; it touches nothing else of the renderer's.
    if (std::int64_t{m_canvasWidth} * m_canvasHeight >= kCanvasMadeAside)
        m_canvasMade = StartAside([canvas = std::move(m_canvasDC), width = m_canvasWidth,
                                   height = m_canvasHeight]() mutable {
            canvas.Create(width, height);
            return std::move(canvas);
        });
    else
        CreateSurfaces(m_noSurfaces);
    if (m_view3d) {
        DrawView3D();
        return;
    }
    DrawFaces();
    AwaitCanvas();
    Require(m_canvasDC);
    // A face that failed to load has cleared both switches by now.
    if (m_settings.useReflection)
        DrawReflection();
    if (m_settings.useShadow)
        DrawShadow();
}

void CBoxRenderer::AwaitCanvas()
{
    if (!m_canvasMade.valid())
        return;
    m_canvasDC = m_canvasMade.get();
    m_noSurfaces = false;
}

void CBoxRenderer::Require(const Surface& surface) const
{
    // An empty canvas (a window shrunk to nothing) is no failure.
    if (surface.IsNull() && m_canvasWidth > 0 && m_canvasHeight > 0)
        throw std::bad_alloc();
}

Image CBoxRenderer::LoadFaceImage(const QString& path, QSize leastSize) const
{
    return LoadImage(path, {.leastSize = leastSize});
}

Image CBoxRenderer::LoadFacePart(const QString& path, const PartFor& /*partFor*/) const
{
    return LoadFaceImage(path, {});
}

void CBoxRenderer::ShowMessage(const QString& text)
{
    if (m_messages)
        m_messages->ShowMessage(text);
    else
        qWarning().noquote() << text;
}

} // namespace pakuma
