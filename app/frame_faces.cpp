#include "app/dialog_folders.h"
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/thumbnail.h"
#include "app/wait_cursor.h"
#include "platform/image_loader.h"

#include <QLabel>

namespace pakuma {
namespace {

FileDialogRequest FaceDialog()
{
    FileDialogRequest request;
    request.defaultSuffix = QStringLiteral("bmp");
    request.folder = LastFolder(DialogFolder::OpenImage);
    request.initialName = QStringLiteral("pakuma");
    request.filters = {QStringLiteral("All Files (BMP, JPG, PNG or GIF) (*)"),
                       QStringLiteral("BMP - Windows Bitmap (*.bmp)"), QStringLiteral("JPG - JPEG Files (*.jpg)"),
                       QStringLiteral("PNG - Portable Network Graphics (*.png)"),
                       QStringLiteral("GIF - Compuserve GIF (*.gif)")};
    return request;
}

// The name's last three characters, case ignored: photo.jpeg is refused,
// notabmp is accepted.
bool HasFaceExtension(const QString& path)
{
    const QString tail = path.right(3).toUpper();
    return tail == u"BMP" || tail == u"JPG" || tail == u"PNG" || tail == u"GIF";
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

void CMainFrame::OnSetLeftImage() { OnSetFaceImage(m_strLeftImage, id::kLeftThumb, m_strRightImage); }

void CMainFrame::OnSetRightImage() { OnSetFaceImage(m_strRightImage, id::kRightThumb, m_strLeftImage); }

void CMainFrame::OnSetFaceImage(QString& path, int thumbnailId, const QString& otherPath)
{
    PickFaceImage(path, thumbnailId);
    m_renderer.SetImagePaths(m_strLeftImage, m_strRightImage);
    if (otherPath.isEmpty())
        return;
    WaitCursor wait;
    if (!path.isEmpty())
        RenderNow();
    else
        ShowMessage(QStringLiteral("Please set images first!"));
}

void CMainFrame::PickFaceImage(QString& path, int thumbnailId)
{
    std::optional<QString> chosen;
    for (;;) {
        chosen = Modal().AskFileName(this, FaceDialog());
        if (!chosen)
            return;
        RememberFolder(DialogFolder::OpenImage, *chosen);
        if (HasFaceExtension(*chosen))
            break;
        ShowMessage(QStringLiteral(
            "Can't support this file format. Please select a file with format of BMP, JPG, PNG or GIF."));
    }
    QLabel* control = m_panel->Picture(thumbnailId);
    ShowThumbnail(control, MakeThumbnail(LoadImageFile(*chosen), control->size()));
    path = *chosen;
}

} // namespace pakuma
