#include "app/main_frame.h"

#include "app/modal_seam.h"
#include "platform/files/file_name.h"
#include "presets/preset_location.h"
#include "presets/preset_name.h"

#include <QCoreApplication>

namespace pakuma {

// The store's commands wait for the renders in hand, whose messages come
// first, then run under the preset file's lock wait.
bool CMainFrame::RunPresetCommand(const std::function<void()>& command)
{
    IModalSeam* modal = ModalAfterRenders();
    return modal && m_presets.Run(this, *modal, command);
}

void CMainFrame::SetDefaultParams() { m_params = kDefaultParams; }

void CMainFrame::InitPresetList()
{
    PresetListing listing;
    const bool waited = RunPresetCommand([this, &listing] {
        m_presets.Store().Init(PresetFolder(m_szExeFolder).folder);
        listing = m_presets.Store().List();
    });
    // A file that could not be made is no loss; one that is there and cannot
    // be read holds presets the user would miss, unless they chose not to wait.
    const QString path = m_presets.Store().Path();
    if (!listing.readable && waited && StatusOf(path).exists)
        ShowMessage(QCoreApplication::translate("Window", "Can't read the presets in %1:\n%2").arg(path, listing.reason));
    if (!listing.current.empty())
        m_params = listing.currentParams;
    else
        SetDefaultParams();
    ViewToControls(listing.currentView, listing.current);
    m_presets.Fill(listing);
    ParamsToControls();
}

void CMainFrame::OnApplyPreset()
{
    const int index = m_presets.ChosenIndex();
    const std::string name = m_presets.NameAt(index);
    std::optional<BoxParams> params;
    PresetView view;
    PresetOutcome outcome;
    // "default" is the built-in preset; applying it leaves none marked.
    const bool waited = RunPresetCommand(
        [&] { outcome = m_presets.Store().ApplyPreset(name == PresetPanel::kDefaultName ? std::string() : name, params, &view); });
    if (!waited && outcome.status == PresetOutcome::Failed)
        return;
    if (outcome.status == PresetOutcome::Missing) {
        // Another program deleted it since the list was read.
        m_presets.Remove(index);
        ShowMessage(QCoreApplication::translate("Window", "The preset %1 is no longer in the preset file!").arg(PresetPanel::Quoted(name)));
        return;
    }
    if (name == PresetPanel::kDefaultName)
        SetDefaultParams();
    else if (params)
        m_params = *params;
    if (outcome.status == PresetOutcome::Failed)
        ShowMessage(QCoreApplication::translate("Window", "Can't mark the preset %1 as current!\n%2").arg(PresetPanel::Quoted(name), outcome.reason));
    if (name == PresetPanel::kDefaultName || params) {
        ViewToControls(view, name);
        ParamsToControls();
    }
}

void CMainFrame::OnDeletePreset()
{
    const int index = m_presets.ChosenIndex();
    const std::string name = m_presets.NameAt(index);
    if (name == PresetPanel::kDefaultName) {
        ShowMessage(QCoreApplication::translate("Window", "Preset \"default\" should not be deleted!"));
        return;
    }
    PresetOutcome outcome;
    const bool waited = RunPresetCommand([&] { outcome = m_presets.Store().DeletePreset(name); });
    if (!waited && outcome.status == PresetOutcome::Failed)
        return;
    if (outcome.status == PresetOutcome::Failed) {
        ShowMessage(QCoreApplication::translate("Window", "Can't delete the preset %1!\n%2").arg(PresetPanel::Quoted(name), outcome.reason));
        return;
    }
    m_presets.Remove(index);
    if (outcome.status == PresetOutcome::Missing)
        ShowMessage(QCoreApplication::translate("Window", "The preset %1 is no longer in the preset file!").arg(PresetPanel::Quoted(name)));
    else
        ShowMessage(QCoreApplication::translate("Window", "The preset %1 is deleted!").arg(PresetPanel::Quoted(name)));
}

void CMainFrame::OnSaveAsNewPreset()
{
    IModalSeam* modal = ModalAfterRenders();
    const std::optional<QString> typed = modal ? modal->AskPresetName(this, m_presets.Names()) : std::nullopt;
    if (!typed)
        return;
    const std::string name = NameBytes(*typed);
    PresetOutcome outcome;
    std::optional<View3DSettings> view;
    if (m_view3dOn)
        view = View3DWithTop(m_view3d);
    const bool waited = RunPresetCommand(
        [&, params = m_params, view] { outcome = m_presets.Store().SaveNewPreset(params, name, view); });
    if (!waited && outcome.status == PresetOutcome::Failed)
        return;
    if (outcome.status == PresetOutcome::Failed) {
        // The name is not listed: there is no such preset to apply later.
        ShowMessage(QCoreApplication::translate("Window", "Can't save preset!\n%1").arg(outcome.reason));
        return;
    }
    // A preset saved by another program since the list was read is listed
    // now, and kept as that program saved it.
    const bool duplicate = outcome.status == PresetOutcome::Duplicate;
    m_presets.Add(name, duplicate ? PresetPanel::Choose::No : PresetPanel::Choose::Yes);
    if (duplicate)
        ShowMessage(QCoreApplication::translate("Window", "The name is duplicated!"));
}

} // namespace pakuma
