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
#include <vector>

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

// Which face each of one or two files is for: one is the front, two are
// the spine and the front, in order.
std::vector<std::pair<int, QString>> FacesOf(const QStringList& files)
{
    if (files.size() == 1)
        return {{id::kRightThumb, files.at(0)}};
    if (files.size() == 2)
        return {{id::kLeftThumb, files.at(0)}, {id::kRightThumb, files.at(1)}};
    return {};
}

// Width over height by the file's header; none for a file that is no face.
std::optional<double> AspectOf(const QString& file)
{
    const QSize size = ImageFileSize(file);
    return size.isEmpty() ? std::nullopt : std::optional<double>(double(size.width()) / size.height());
}

// Two dropped files go where they belong, whatever order the drag carries
// them in: the narrower picture is the spine. Files that cannot be weighed
// keep their order, and are refused as they load.
QStringList SpineFirst(QStringList files)
{
    if (files.size() == 2) {
        const std::optional<double> first = AspectOf(files.at(0));
        const std::optional<double> second = AspectOf(files.at(1));
        if (first && second && *second < *first)
            files.swapItemsAt(0, 1);
    }
    return files;
}

} // namespace

void CMainFrame::OnSetLeftImage() { OnSetFaceImage(m_strLeftImage, id::kLeftThumb, m_strRightImage); }

void CMainFrame::OnSetRightImage() { OnSetFaceImage(m_strRightImage, id::kRightThumb, m_strLeftImage); }

void CMainFrame::OnSetFaceImage(QString& path, int thumbnailId, const QString& otherPath)
{
    PickFaceImage(path, thumbnailId);
    PushImagePaths();
    if (otherPath.isEmpty())
        return;
    WaitCursor wait(BusyWidgets());
    if (!path.isEmpty())
        RenderNow();
    else
        ShowMessage(QCoreApplication::translate("Window", "Please set images first!"));
}

void CMainFrame::PickFaceImage(QString& path, int thumbnailId)
{
    for (;;) {
        IModalSeam* modal = ModalAfterRenders();
        const std::optional<QString> chosen = modal ? modal->AskFileName(this, FaceDialog()) : std::nullopt;
        if (!chosen)
            return;
        RememberFolder(DialogFolder::OpenImage, *chosen);
        if (AcceptFaceFile(path, thumbnailId, *chosen))
            return;
    }
}

QString& CMainFrame::FacePath(int thumbnailId)
{
    if (thumbnailId == id::kTopThumb)
        return m_strTopImage;
    return thumbnailId == id::kLeftThumb ? m_strLeftImage : m_strRightImage;
}

QLabel* CMainFrame::ThumbnailControl(int thumbnailId) const
{
    return thumbnailId == id::kTopThumb ? m_view3dPanel->TopThumbnail() : m_panel->Picture(thumbnailId);
}

// The one gate for a face's file, whichever way it came: a refused name
// gets the message and changes nothing.
bool CMainFrame::AcceptFaceFile(QString& path, int thumbnailId, const QString& file)
{
    // The content decides, whatever the name: photo.jpeg and FRONT.PNG are
    // taken, a text file named front.png is not. A file that cannot be read
    // is taken, so that the render says why it could not load it.
    if (IsOtherContent(SniffImageFile(file))) {
        ShowMessage(QCoreApplication::translate("Window", "Can't support this file format. Please select a file with format of %1.")
                        .arg(DialogNames()));
        return false;
    }
    path = file;
    m_faceCache.Forget(file); // a file chosen again is read again
    m_thumbnailsToLoad.emplace_back(thumbnailId, file); // once the cache knows the faces in use
    return true;
}

// Off the window's thread; only the newest request for a control is shown.
// When the box will be rendered, the thumbnail is made from the face's
// whole image, whose one decode the render shares; otherwise the file is
// decoded at the thumbnail's size alone.
void CMainFrame::LoadThumbnailLater(int thumbnailId, const QString& file, bool fromWholeFace)
{
    const std::uint64_t request = ++m_thumbnailRequests[thumbnailId];
    const QSize box = ThumbnailControl(thumbnailId)->size();
    const qreal ratio = ThumbnailControl(thumbnailId)->devicePixelRatioF();
    m_delivery.RunJob([this, thumbnailId, request, file, box, ratio, fromWholeFace]() -> RenderDelivery::Then {
        const QImage thumbnail =
            fromWholeFace ? MakeThumbnail(m_faceCache.Get(file), box, ratio) : LoadThumbnail(file, box, ratio);
        return [this, thumbnailId, request, thumbnail] { OnThumbnailLoaded(thumbnailId, request, thumbnail); };
    });
}

void CMainFrame::OnThumbnailLoaded(int thumbnailId, std::uint64_t request, const QImage& thumbnail)
{
    if (request == m_thumbnailRequests[thumbnailId])
        ShowThumbnail(ThumbnailControl(thumbnailId), thumbnail);
}

// A request still on its way for the control is not shown either.
void CMainFrame::ClearThumbnail(int thumbnailId)
{
    ++m_thumbnailRequests[thumbnailId];
    ShowThumbnail(ThumbnailControl(thumbnailId), QImage());
}

// The renderer and the cache follow the faces in use; the top is in use
// only in the 3D view.
void CMainFrame::PushImagePaths()
{
    m_delivery.Apply([left = m_strLeftImage, right = m_strRightImage](CBoxRenderer& r) { r.SetImagePaths(left, right); });
    PushView3D(m_view3d);
    m_faceCache.SetFaces(m_strLeftImage, m_strRightImage, m_view3dOn ? m_strTopImage : QString());
    const bool rendered = !m_strLeftImage.isEmpty() && !m_strRightImage.isEmpty();
    for (const auto& [thumbnailId, file] : std::exchange(m_thumbnailsToLoad, {}))
        LoadThumbnailLater(thumbnailId, file, rendered && (thumbnailId != id::kTopThumb || m_view3dOn));
}

// Before the first render, so that it already has both faces.
void CMainFrame::TakeStartupFaces()
{
    const QStringList files = std::exchange(m_startupFaces, {});
    for (const auto& [thumbnailId, file] : FacesOf(files))
        AcceptFaceFile(FacePath(thumbnailId), thumbnailId, file);
    PushImagePaths();
}

void CMainFrame::DropFaceImages(const QStringList& files, int thumbnailId)
{
    bool accepted = false;
    if (thumbnailId != 0)
        accepted = AcceptFaceFile(FacePath(thumbnailId), thumbnailId, files.first());
    else
        for (const auto& [faceId, file] : FacesOf(SpineFirst(files)))
            accepted = AcceptFaceFile(FacePath(faceId), faceId, file) || accepted;
    if (!accepted)
        return;
    PushImagePaths();
    // As with the dialog: a face alone shows its thumbnail and nothing else.
    if (!m_strLeftImage.isEmpty() && !m_strRightImage.isEmpty()) {
        WaitCursor wait(BusyWidgets());
        RenderNow();
    }
}

} // namespace pakuma
