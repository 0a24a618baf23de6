#include "app/dialog_folders.h"
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/thumbnail.h"
#include "app/wait_cursor.h"
#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"

#include <QCoreApplication>
#include <QLabel>

#include <optional>
#include <utility>

namespace pakuma {
namespace {

FileDialogRequest FaceDialog()
{
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("bmp");
    request.folder = LastFolder(DialogFolder::OpenImage);
    request.initialName = QStringLiteral("pakuma");
    request.filters = QStringList{QCoreApplication::translate("Window", "All Files (%1) (*)").arg(DialogNames())} + OpenDialogFilters();
    return request;
}

// Shows the thumbnail centred; the margin takes its top-left pixel's colour.
void ShowThumbnail(QLabel* control, const QImage& thumbnail)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, thumbnail.isNull() ? palette.color(QPalette::Window)
                                                          : QColor(thumbnail.pixel(0, 0)));
    control->setPalette(palette);
    control->setAutoFillBackground(!thumbnail.isNull());
    control->setPixmap(QPixmap::fromImage(thumbnail));
}

} // namespace

void CMainFrame::OnSetLeftImage() { OnSetFaceImage(id::kLeftThumb, id::kRightThumb); }

void CMainFrame::OnSetRightImage() { OnSetFaceImage(id::kRightThumb, id::kLeftThumb); }

void CMainFrame::OnSetFaceImage(int thumbnailId, int otherId)
{
    PickFaceImage(thumbnailId);
    PushImagePaths();
    if (m_faces.Path(otherId).isEmpty())
        return;
    WaitCursor wait(BusyWidgets());
    if (!m_faces.Path(thumbnailId).isEmpty())
        RenderNow();
    else
        ShowMessage(QCoreApplication::translate("Window", "Please set images first!"));
}

void CMainFrame::PickFaceImage(int thumbnailId)
{
    for (;;) {
        IModalSeam* modal = ModalAfterRenders();
        const std::optional<QString> chosen = modal ? modal->AskFileName(this, FaceDialog()) : std::nullopt;
        if (!chosen)
            return;
        RememberFolder(DialogFolder::OpenImage, *chosen);
        if (AcceptFaceFile(thumbnailId, *chosen))
            return;
    }
}

QLabel* CMainFrame::ThumbnailControl(int thumbnailId) const
{
    return thumbnailId == id::kTopThumb ? m_view3dPanel->TopThumbnail() : m_panel->Picture(thumbnailId);
}

// The one gate for a face's file, whichever way it came: a refused name
// gets the message and changes nothing.
bool CMainFrame::AcceptFaceFile(int thumbnailId, const QString& file)
{
    // The content decides, whatever the name: photo.jpeg and FRONT.PNG are
    // taken, a text file named front.png is not. A file that cannot be read
    // is taken, so that the render says why it could not load it.
    if (IsOtherContent(SniffImageFile(file))) {
        ShowMessage(QCoreApplication::translate("Window", "Can't support this file format. Please select a file with format of %1.")
                        .arg(DialogNames()));
        return false;
    }
    m_faces.Take(thumbnailId, file);
    return true;
}

// Off the window's thread; only the newest request for a control is shown.
// When the box will be rendered, the thumbnail is made from the face's
// whole image, whose one decode the render shares; otherwise the file is
// decoded at the thumbnail's size alone.
void CMainFrame::LoadThumbnailLater(int thumbnailId, const QString& file, bool fromWholeFace)
{
    const std::uint64_t request = m_faces.NewThumbnailRequest(thumbnailId);
    const QSize box = ThumbnailControl(thumbnailId)->size();
    const qreal ratio = ThumbnailControl(thumbnailId)->devicePixelRatioF();
    m_delivery.RunJob([this, thumbnailId, request, file, box, ratio, fromWholeFace]() -> RenderDelivery::Then {
        const QImage thumbnail =
            fromWholeFace ? MakeThumbnail(m_faces.Cache().Get(file), box, ratio) : LoadThumbnail(file, box, ratio);
        return [this, thumbnailId, request, thumbnail] { OnThumbnailLoaded(thumbnailId, request, thumbnail); };
    });
}

void CMainFrame::OnThumbnailLoaded(int thumbnailId, std::uint64_t request, const QImage& thumbnail)
{
    if (m_faces.IsNewest(thumbnailId, request))
        ShowThumbnail(ThumbnailControl(thumbnailId), thumbnail);
}

// A request still on its way for the control is not shown either.
void CMainFrame::ClearThumbnail(int thumbnailId)
{
    m_faces.NewThumbnailRequest(thumbnailId);
    ShowThumbnail(ThumbnailControl(thumbnailId), QImage());
}

// The renderer and the cache follow the faces in use; the top is in use
// only in the 3D view.
void CMainFrame::PushImagePaths()
{
    m_delivery.Apply([left = m_faces.Left(), right = m_faces.Right()](CBoxRenderer& r) { r.SetImagePaths(left, right); });
    PushView3D(m_view3d);
    const bool rendered = m_faces.BothSet();
    for (const auto& [thumbnailId, file] : m_faces.Use(m_view3dOn))
        LoadThumbnailLater(thumbnailId, file, rendered && (thumbnailId != id::kTopThumb || m_view3dOn));
}

// Before the first render, so that it already has both faces.
void CMainFrame::TakeStartupFaces()
{
    const QStringList files = std::exchange(m_startupFaces, {});
    for (const auto& [thumbnailId, file] : FaceSlots::FacesOf(files, FaceSlots::Order::AsGiven))
        AcceptFaceFile(thumbnailId, file);
    PushImagePaths();
}

void CMainFrame::DropFaceImages(const QStringList& files, int thumbnailId)
{
    bool accepted = false;
    if (thumbnailId != 0)
        accepted = AcceptFaceFile(thumbnailId, files.first());
    else
        for (const auto& [faceId, file] : FaceSlots::FacesOf(files, FaceSlots::Order::NarrowerFirst))
            accepted = AcceptFaceFile(faceId, file) || accepted;
    if (!accepted)
        return;
    PushImagePaths();
    // As with the dialog: a face alone shows its thumbnail and nothing else.
    if (m_faces.BothSet()) {
        WaitCursor wait(BusyWidgets());
        RenderNow();
    }
}

} // namespace pakuma
