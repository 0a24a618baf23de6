/*
 * Saves the rendered canvas to an image file and keeps why a save failed. Save refuses before any
 * render or after a failed render, and otherwise writes the canvas's image. Every path returns
 * through Saved, which stores the reason for SaveFailure.
 */
#include "render/image_canvas.h"

#include "platform/codecs/image_saver.h"

#include <QCoreApplication>

namespace pakuma {

QString NotEnoughMemory(std::int64_t width, std::int64_t height)
{
    return QCoreApplication::translate("SaveProblem", "not enough memory for a %1 \u00D7 %2 picture").arg(width).arg(height);
}

bool CImageCanvas::Save(const QString& path)
{
    if (m_noSurfaces)
        return Saved(WriteResult::Failure(QCoreApplication::translate("SaveProblem", "nothing has been rendered yet")));
    if (!m_renderFailure.isEmpty())
        return Saved(WriteResult::Failure(m_renderFailure));
    return Saved(WriteImageFile(m_canvasDC.Image(), path));
}

bool CImageCanvas::Saved(const WriteResult& result)
{
    m_saveFailure = result.reason;
    return result.ok;
}

} // namespace pakuma
