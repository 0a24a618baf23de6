#include "render/image_canvas.h"

#include "platform/image_saver.h"

namespace pakuma {

bool CImageCanvas::Save(const QString& path)
{
    if (m_noSurfaces)
        return false;
    return SaveImageFile(m_canvasDC.Image(), path);
}

} // namespace pakuma
