#include "platform/image_saver.h"
#include "render/box_renderer.h"

namespace pakuma {

bool CBoxRenderer::Save(const QString& path)
{
    if (m_noSurfaces)
        return Saved(WriteResult::Failure(QStringLiteral("nothing has been rendered yet")));
    const BoxLayout& l = m_renderLayout;
    Surface picture;
    if (!picture.Create(m_boxWidth, m_boxHeight))
        return Saved(WriteResult::Failure(QStringLiteral("the box picture is empty or too large to save")));
    // Not clamped: a canvas narrower or lower than the box picture by two
    // pixels or more halves to a negative offset.
    if ((l.canvasW - l.boxW) / 2 < 0 || (l.canvasH - l.boxH) / 2 < 0)
        ShowMessage(kMsgPartialSave);
    // Where the box picture reaches beyond the canvas, the file stays white.
    picture.CopyFrom(m_canvasDC, {l.cX, l.cY, l.boxW, l.boxH}, 0, 0);
    return Saved(WriteImageFile(picture.Image(), path));
}

} // namespace pakuma
