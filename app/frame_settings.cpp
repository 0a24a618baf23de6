/*
 * Connects the panel's trackbars, check boxes and buttons to the window and turns each setting
 * change into a render. A change is written into m_params first; the setting groups it touches are
 * then queued to the renderer through m_delivery as a copy of m_params, and a render is asked for
 * only once both faces are set. ParamsToControls goes the other way: it shows m_params on the
 * controls and re-applies every group. The save dialog is shown only after the renders in hand
 * have been waited for.
 */
#include "app/dialog_folders.h"
#include "app/frame_controls.h"
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/pakuma_view.h"
#include "app/wait_cursor.h"
#include "platform/codecs/image_format.h"
#include "render/apply_params.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

namespace pakuma {
// Each setting is a switch or a trackbar. A switch commits on click. A trackbar commits on
// release, while its drag only feeds the live preview.
void CMainFrame::ConnectPanel()
{
    for (const BoxSetting& setting : kBoxSettings) {
        const int controlId = setting.control;
        if (setting.IsSwitch()) {
            connect(m_panel->Check(controlId), &QCheckBox::clicked, this,
                    [this, controlId] { OnSwitchClicked(controlId); });
            continue;
        }
        connect(m_panel->Trackbar(controlId), &CTrackbar::released, this,
                [this, controlId] { OnTrackbarReleased(controlId); });
        connect(m_panel->Trackbar(controlId), &CTrackbar::sliderMoved, this,
                [this, controlId](int position) { OnTrackbarDragged(controlId, position); });
    }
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
    // For RenderGroup(SettingGroup::Shadow) only applyShadow is true, so this list holds Shadow
    // alone and only that group is applied.
    std::vector<SettingGroup> groups;
    for (const auto& [apply, group] : {std::pair{applySwitches, SettingGroup::Switches}, {applyBox, SettingGroup::Box},
                                       {applyShadow, SettingGroup::Shadow}, {applyReflection, SettingGroup::Reflection}})
        if (apply)
            groups.push_back(group);
    // The settings as they are now, whenever the render gets to them.
    if (!groups.empty())
        m_delivery.Apply([p = m_params, groups](CBoxRenderer& r) {
            for (const SettingGroup group : groups)
                ApplyGroup(r, p, group);
        });
    // Without both faces the groups are still queued above, so the first render that has both
    // faces already uses these settings.
    if (m_faces.BothSet())
        RenderNow();
    else if (warnIfNoImages)
        ShowMessage(QCoreApplication::translate("Window", "Please set images first!"));
}

void CMainFrame::RenderGroup(SettingGroup group)
{
    RenderBox(group == SettingGroup::Switches, group == SettingGroup::Box, group == SettingGroup::Shadow,
              group == SettingGroup::Reflection, true);
}

// A setting that isn't found, or a release at the stored value, does nothing, so letting go of the
// thumb without moving it causes no render.
void CMainFrame::OnTrackbarReleased(int trackbarId)
{
    const BoxSetting* setting = SettingOfControl(trackbarId);
    const int position = m_panel->Trackbar(trackbarId)->value();
    if (!setting || position == setting->Get(m_params))
        return;
    // The edit box shows the new value before it is stored and rendered.
    m_panel->Edit(setting->edit)->setText(QString::number(position));
    setting->Set(m_params, position);
    RenderGroup(setting->group);
}

void CMainFrame::OnSwitchClicked(int checkBoxId)
{
    // A ticked box stores 1 and an unticked one 0; only the switches group is re-applied.
    SettingOfControl(checkBoxId)->Set(m_params, m_panel->Check(checkBoxId)->isChecked() ? 1 : 0);
    RenderGroup(SettingGroup::Switches);
}

void CMainFrame::OnUseShadow() { OnSwitchClicked(id::kUseShadow); }

void CMainFrame::OnUseReflection() { OnSwitchClicked(id::kUseReflection); }

// Each edit box mirrors its trackbar's position, so a stored value outside the range shows as the
// nearest end here too.
void CMainFrame::UpdateEditBoxes()
{
    for (const BoxSetting& setting : kBoxSettings)
        if (!setting.IsSwitch())
            m_panel->Edit(setting.edit)->setText(QString::number(m_panel->Trackbar(setting.control)->value()));
}

void CMainFrame::ParamsToControls()
{
    // A stored switch byte other than 0 shows ticked, as the renderer treats
    // it as on. A value outside a trackbar's range shows as the nearest end;
    // the setting itself keeps it.
    for (const BoxSetting& setting : kBoxSettings) {
        if (setting.IsSwitch())
            m_panel->Check(setting.control)->setChecked(setting.Get(m_params) != 0);
        else
            m_panel->Trackbar(setting.control)->setValue(setting.Get(m_params));
    }
    UpdateEditBoxes();
    // Every group is re-applied, because any setting may have changed. With a face missing, the
    // user is warned.
    RenderBox(true, true, true, true, true);
}

// The save dialog, in the folder a picture was last saved to; nothing when
// cancelled. Renders asked for while it was up are waited for as well.
std::optional<QString> CMainFrame::AskSavePath(const QString& defaultSuffix, int* jpegQuality, int* pngCompression)
{
    FileDialogRequest request;
    request.save = true;
    request.defaultSuffix = defaultSuffix;
    request.folder = LastFolder(DialogFolder::SaveImage);
    request.initialName = QStringLiteral("pakuma");
    request.filters = DialogFilters();
    request.jpegQuality = jpegQuality;
    request.pngCompression = pngCompression;
    IModalSeam* modal = ModalAfterRenders();
    const std::optional<QString> path = modal ? modal->AskFileName(this, request) : std::nullopt;
    // If the user gives up the second wait, the chosen path is dropped and its folder is not
    // remembered.
    if (!path || !ModalAfterRenders())
        return std::nullopt;
    RememberFolder(DialogFolder::SaveImage, *path);
    return path;
}

void CMainFrame::OnSaveImage()
{
    // Unlike the full-picture export, no quality or compression values are passed here.
    const std::optional<QString> path = AskSavePath(QStringLiteral("jpg"));
    if (!path)
        return;
    // The picture of the settings as they are now, not an older one.
    if (!SettledRenderer().Save(*path))
        ShowMessage(QCoreApplication::translate("Window", "Can't save the image file!"), *path + QLatin1Char('\n') + m_renderer.SaveFailure());
}

} // namespace pakuma
