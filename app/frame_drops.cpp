#include "app/face_drop.h"
#include "app/main_frame.h"
#include "app/panel_layout.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>

namespace pakuma {

// The thumbnail under a point of the window, or 0.
int CMainFrame::ThumbnailAt(QPoint pos) const
{
    for (const int thumbnailId : {id::kLeftThumb, id::kRightThumb, id::kTopThumb}) {
        const QLabel* thumbnail = ThumbnailControl(thumbnailId);
        if (QRect(thumbnail->mapTo(this, QPoint(0, 0)), thumbnail->size()).contains(pos))
            return thumbnailId;
    }
    return 0;
}

// A thumbnail takes one file, the rest of the window one or two.
bool CMainFrame::CanDrop(const QStringList& files, QPoint pos) const
{
    const qsizetype most = ThumbnailAt(pos) != 0 ? 1 : 2;
    return !files.isEmpty() && files.size() <= most;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Taken on entry wherever the pointer is; the moves decide where it may land.
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (CanDrop(DroppedFiles(event->mimeData()), pos))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles(event->mimeData());
    const QPoint pos = event->position().toPoint();
    if (!CanDrop(files, pos)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag's source waits for the drop to finish; messages and the
    // render come after it.
    const int thumbnailId = ThumbnailAt(pos);
    QMetaObject::invokeMethod(
        this, [this, files, thumbnailId] { DropFaceImages(files, thumbnailId); }, Qt::QueuedConnection);
}

} // namespace pakuma
