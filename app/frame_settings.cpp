#include "app/dialog_folders.h"
#include "app/frame_controls.h"
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/pakuma_view.h"
#include "app/wait_cursor.h"
#include "render/apply_params.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace pakuma {
namespace {

const TrackbarSetting& TrackbarOf(int trackbarId)
{
    for (const TrackbarSetting& t : kTrackbars)
        if (t.trackbar == trackbarId)
            return t;
    return kTrackbars[0];
}

} // namespace

void CMainFrame::ConnectPanel()
{
    for (const TrackbarSetting& t : kTrackbars) {
        const int trackbarId = t.trackbar;
        connect(m_panel->Trackbar(trackbarId), &CTrackbar::released, this,
                [this, trackbarId] { OnTrackbarReleased(trackbarId); });
        connect(m_panel->Trackbar(trackbarId), &CTrackbar::sliderMoved, this,
                [this, trackbarId](int position) { OnTrackbarDragged(trackbarId, position); });
    }
    connect(m_panel->Check(id::kUseShadow), &QCheckBox::clicked, this, &CMainFrame::OnUseShadow);
    connect(m_panel->Check(id::kUseReflection), &QCheckBox::clicked, this, &CMainFrame::OnUseReflection);
    connect(m_panel->Button(id::kSaveImage), &QPushButton::clicked, this, &CMainFrame::OnSaveImage);
    connect(m_panel->Button(id::kSetLeft), &QPushButton::clicked, this, &CMainFrame::OnSetLeftImage);
    connect(m_panel->Button(id::kSetRight), &QPushButton::clicked, this, &CMainFrame::OnSetRightImage);
    connect(m_panel->Button(id::kApplyPreset), &QPushButton::clicked, this, &CMainFrame::OnApplyPreset);
    connect(m_panel->Button(id::kDeletePreset), &QPushButton::clicked, this, &CMainFrame::OnDeletePreset);
    connect(m_panel->Button(id::kSaveAsNewPreset), &QPushButton::clicked, this, &CMainFrame::OnSaveAsNewPreset);
}

void CMainFrame::RenderBox(bool applySwitches, bool applyBox, bool applyShadow, bool applyReflection,
                           bool warnIfNoImages)
{
    WaitCursor wait(BusyWidgets());
    // The settings as they are now, whenever the render gets to them.
    const BoxParams p = m_params;
    if (applySwitches)
        m_worker.Apply([p](CBoxRenderer& r) { r.SetSwitches(p.useShadow != 0, p.useReflection != 0); });
    if (applyBox)
        m_worker.Apply([p](CBoxRenderer& r) { ApplyBoxGroup(r, p); });
    if (applyShadow)
        m_worker.Apply([p](CBoxRenderer& r) { r.SetShadow(p.shadowLength, p.shadowAngle, p.shadowIntensity); });
    if (applyReflection)
        m_worker.Apply([p](CBoxRenderer& r) { r.SetReflection(p.reflectionLength, p.reflectionIntensity); });
    if (!m_strLeftImage.isEmpty() && !m_strRightImage.isEmpty())
        RenderNow();
    else if (warnIfNoImages)
        ShowMessage(QStringLiteral("Please set images first!"));
}

void CMainFrame::OnTrackbarReleased(int trackbarId)
{
    const TrackbarSetting& t = TrackbarOf(trackbarId);
    const int position = m_panel->Trackbar(t.trackbar)->value();
    if (position == m_params.*t.field)
        return;
    m_panel->Edit(t.edit)->setText(QString::number(position));
    m_params.*t.field = position;
    RenderBox(false, t.group == SettingGroup::Box, t.group == SettingGroup::Shadow,
              t.group == SettingGroup::Reflection, true);
}

void CMainFrame::OnUseShadow()
{
    m_params.useShadow = m_panel->Check(id::kUseShadow)->isChecked() ? 1 : 0;
    RenderBox(true, false, false, false, true);
}

void CMainFrame::OnUseReflection()
{
    m_params.useReflection = m_panel->Check(id::kUseReflection)->isChecked() ? 1 : 0;
    RenderBox(true, false, false, false, true);
}

void CMainFrame::UpdateEditBoxes()
{
    for (const TrackbarSetting& t : kTrackbars)
        m_panel->Edit(t.edit)->setText(QString::number(m_panel->Trackbar(t.trackbar)->value()));
}

void CMainFrame::ParamsToControls()
{
    // A stored switch byte other than 0 shows ticked, as the renderer treats it as on.
    m_panel->Check(id::kUseShadow)->setChecked(m_params.useShadow != 0);
    m_panel->Check(id::kUseReflection)->setChecked(m_params.useReflection != 0);
    // A value outside a trackbar's range shows as the nearest end; the
    // setting itself keeps it.
    for (const TrackbarSetting& t : kTrackbars)
        m_panel->Trackbar(t.trackbar)->setValue(m_params.*t.field);
    UpdateEditBoxes();
    RenderBox(true, true, true, true, true);
}

void CMainFrame::OnSaveImage()
{
    FileDialogRequest request;
    request.save = true;
    request.defaultSuffix = QStringLiteral("jpg");
    request.folder = LastFolder(DialogFolder::SaveImage);
    request.initialName = QStringLiteral("pakuma");
    request.filters = {QStringLiteral("BMP - Windows Bitmap (*.bmp)"), QStringLiteral("JPG - JPEG Files (*.jpg)"),
                       QStringLiteral("PNG - Portable Network Graphics (*.png)"),
                       QStringLiteral("GIF - Compuserve GIF (*.gif)")};
    const std::optional<QString> path = ModalAfterRenders().AskFileName(this, request);
    if (!path)
        return;
    RememberFolder(DialogFolder::SaveImage, *path);
    // The picture of the settings as they are now, not an older one.
    if (!SettledRenderer().Save(*path))
        ShowMessage(QStringLiteral("Can't save the image file!"));
}

} // namespace pakuma
