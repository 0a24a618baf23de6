#include "render/image_canvas.h"

#include "platform/image_saver.h"

namespace pakuma {

bool CImageCanvas::Save(const QString& path)
{
    if (m_noSurfaces)
        return Saved(WriteResult::Failure(QStringLiteral("nothing has been rendered yet")));
    return Saved(WriteImageFile(m_canvasDC.Image(), path));
}

bool CImageCanvas::Saved(const WriteResult& result)
{
    m_saveFailure = result.reason;
    return result.ok;
}

} // namespace pakuma
