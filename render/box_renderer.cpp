#include "render/box_renderer.h"

#include "platform/image_loader.h"

#include <QDebug>

namespace pakuma {

CBoxRenderer::CBoxRenderer(IMessageSink* messages)
    : m_messages(messages)
{
}

void CBoxRenderer::SetBoxGeometry(int totalHeight, int leftHeight, int rightHeight, int leftWidth,
                                  int rightWidth)
{
    m_totalHeight = totalHeight;
    m_leftHeight = leftHeight;
    m_rightHeight = rightHeight;
    m_leftWidth = leftWidth;
    m_rightWidth = rightWidth;
}

void CBoxRenderer::SetShadow(int length, int angle, int intensity)
{
    m_shadowLength = length;
    m_shadowAngle = angle;
    m_shadowIntensity = intensity;
}

void CBoxRenderer::SetReflection(int length, int intensity)
{
    m_reflectionLength = length;
    m_reflectionIntensity = intensity;
}

void CBoxRenderer::SetSwitches(bool useShadow, bool useReflection)
{
    m_useShadow = useShadow;
    m_useReflection = useReflection;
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
    const BoxGeometry g{m_totalHeight, m_leftHeight, m_rightHeight, m_leftWidth,
                        m_rightWidth, m_shadowLength, m_shadowAngle, m_reflectionLength};
    return ComputeLayout(g, m_canvasWidth, m_canvasHeight);
}

void CBoxRenderer::CreateSurfaces(bool /*first*/)
{
    // The canvas gets the current size, white. The shadow makes its own
    // scratch surface when it is drawn, after the face images are let go. A
    // size that cannot be allocated leaves the canvas null, and the render
    // draws nothing.
    m_canvasDC.Create(m_canvasWidth, m_canvasHeight);
    m_noSurfaces = false;
}

void CBoxRenderer::Render()
{
    // CreateSurfaces leaves the canvas white, so no separate fill is needed.
    // A large canvas takes about as long to make (fresh memory is touched
    // page by page) as a large face takes to decode, so it is made beside
    // the decoding of the first face; drawing waits for it.
    if (std::int64_t{m_canvasWidth} * m_canvasHeight >= kCanvasMadeAside)
        m_canvasMade = std::async(std::launch::async, [this] { CreateSurfaces(m_noSurfaces); });
    else
        CreateSurfaces(m_noSurfaces);
    if (m_view3d) {
        DrawView3D();
        return;
    }
    DrawFaces();
    AwaitCanvas();
    // A face that failed to load has cleared both switches by now.
    if (m_useReflection)
        DrawReflection();
    if (m_useShadow)
        DrawShadow();
}

void CBoxRenderer::AwaitCanvas()
{
    if (m_canvasMade.valid())
        m_canvasMade.get();
}

Image CBoxRenderer::LoadFaceImage(const QString& path, QSize leastSize) const
{
    return LoadImageAtLeast(path, leastSize);
}

void CBoxRenderer::ShowMessage(const QString& text)
{
    if (m_messages)
        m_messages->ShowMessage(text);
    else
        qWarning().noquote() << text;
}

} // namespace pakuma
