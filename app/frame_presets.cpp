#include "app/main_frame.h"

#include "app/modal_seam.h"
#include "platform/files/file_name.h"
#include "presets/ini_lock.h"
#include "presets/preset_location.h"
#include "presets/preset_name.h"

#include <QComboBox>
#include <QCoreApplication>

#include <atomic>
#include <system_error>
#include <thread>

namespace pakuma {
namespace {

// Each item of the list keeps its name's bytes beside the text shown, so
// that a name in another character set is applied, deleted and compared as
// the file holds it.
constexpr int kNameRole = Qt::UserRole;
const std::string kDefaultName = "default";

void AddName(QComboBox* list, const std::string& name)
{
    list->addItem(DisplayName(name), QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

std::string NameAt(const QComboBox* list, int index)
{
    const QByteArray bytes = list->itemData(index, kNameRole).toByteArray();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString Quoted(const std::string& name) { return QLatin1Char('"') + DisplayName(name) + QLatin1Char('"'); }

QString WaitingForPresets()
{
    return QCoreApplication::translate("Window", "Another program is using the preset file. Waiting for it...");
}

} // namespace

// Another program may keep the preset file locked for up to 30 s: the
// command runs on a thread of its own while the window paints and, after
// a moment, offers to cancel. Cancelled, the command stops waiting and
// changes nothing; a command that got the file meanwhile has done its work.
bool CMainFrame::RunPresetCommand(const std::function<void()>& command)
{
    IModalSeam* modal = ModalAfterRenders();
    if (!modal)
        return false;
    std::atomic<bool> cancelled = false;
    std::atomic<bool> finished = false;
    const auto run = [&] {
        const CancelLockWaits cancellable(cancelled);
        command();
        finished = true;
    };
    std::thread thread;
    try {
        thread = std::thread(run);
    } catch (const std::system_error&) {
        run(); // no thread to be had: the wait holds the window as it always did
    }
    if (!modal->WaitFor(this, WaitingForPresets(), [&finished] { return finished.load(); }))
        cancelled = true;
    if (thread.joinable())
        thread.join();
    return !cancelled;
}

void CMainFrame::SetDefaultParams() { m_params = kDefaultParams; }

void CMainFrame::InitPresetList()
{
    PresetListing listing;
    const bool waited = RunPresetCommand([this, &listing] {
        m_presets.Init(PresetFolder(m_szExeFolder).folder);
        listing = m_presets.List();
    });
    // A file that could not be made is no loss; one that is there and cannot
    // be read holds presets the user would miss, unless they chose not to wait.
    if (!listing.readable && waited && StatusOf(m_presets.Path()).exists)
        ShowMessage(QCoreApplication::translate("Window", "Can't read the presets in %1:\n%2").arg(m_presets.Path(), listing.reason));
    if (!listing.current.empty())
        m_params = listing.currentParams;
    else
        SetDefaultParams();
    ViewToControls(listing.currentView, listing.current);
    QComboBox* list = m_panel->PresetList();
    AddName(list, kDefaultName);
    for (const std::string& name : listing.names) {
        AddName(list, name);
        if (!listing.current.empty() && name == listing.current)
            list->setCurrentIndex(list->count() - 1);
    }
    if (listing.current.empty())
        list->setCurrentIndex(0);
    ParamsToControls();
}

void CMainFrame::OnApplyPreset()
{
    QComboBox* list = m_panel->PresetList();
    const int index = list->currentIndex();
    const std::string name = NameAt(list, index);
    std::optional<BoxParams> params;
    PresetView view;
    PresetOutcome outcome;
    // "default" is the built-in preset; applying it leaves none marked.
    const bool waited = RunPresetCommand(
        [&] { outcome = m_presets.ApplyPreset(name == kDefaultName ? std::string() : name, params, &view); });
    if (!waited && outcome.status == PresetOutcome::Failed)
        return;
    if (outcome.status == PresetOutcome::Missing) {
        // Another program deleted it since the list was read.
        list->removeItem(index);
        list->setCurrentIndex(0);
        ShowMessage(QCoreApplication::translate("Window", "The preset %1 is no longer in the preset file!").arg(Quoted(name)));
        return;
    }
    if (name == kDefaultName)
        SetDefaultParams();
    else if (params)
        m_params = *params;
    if (outcome.status == PresetOutcome::Failed)
        ShowMessage(QCoreApplication::translate("Window", "Can't mark the preset %1 as current!\n%2").arg(Quoted(name), outcome.reason));
    if (name == kDefaultName || params) {
        ViewToControls(view, name);
        ParamsToControls();
    }
}

void CMainFrame::OnDeletePreset()
{
    QComboBox* list = m_panel->PresetList();
    const int index = list->currentIndex();
    const std::string name = NameAt(list, index);
    if (name == kDefaultName) {
        ShowMessage(QCoreApplication::translate("Window", "Preset \"default\" should not be deleted!"));
        return;
    }
    PresetOutcome outcome;
    const bool waited = RunPresetCommand([&] { outcome = m_presets.DeletePreset(name); });
    if (!waited && outcome.status == PresetOutcome::Failed)
        return;
    if (outcome.status == PresetOutcome::Failed) {
        ShowMessage(QCoreApplication::translate("Window", "Can't delete the preset %1!\n%2").arg(Quoted(name), outcome.reason));
        return;
    }
    list->removeItem(index);
    list->setCurrentIndex(0);
    if (outcome.status == PresetOutcome::Missing)
        ShowMessage(QCoreApplication::translate("Window", "The preset %1 is no longer in the preset file!").arg(Quoted(name)));
    else
        ShowMessage(QCoreApplication::translate("Window", "The preset %1 is deleted!").arg(Quoted(name)));
}

void CMainFrame::OnSaveAsNewPreset()
{
    QComboBox* list = m_panel->PresetList();
    QByteArrayList taken;
    for (int i = 0; i < list->count(); ++i)
        taken << list->itemData(i, kNameRole).toByteArray();
    IModalSeam* modal = ModalAfterRenders();
    const std::optional<QString> typed = modal ? modal->AskPresetName(this, taken) : std::nullopt;
    if (!typed)
        return;
    const std::string name = NameBytes(*typed);
    PresetOutcome outcome;
    std::optional<View3DSettings> view;
    if (m_view3dOn)
        view = View3DWithTop(m_view3d);
    const bool waited = RunPresetCommand(
        [&, params = m_params, view] { outcome = m_presets.SaveNewPreset(params, name, view); });
    if (!waited && outcome.status == PresetOutcome::Failed)
        return;
    if (outcome.status == PresetOutcome::Failed) {
        // The name is not listed: there is no such preset to apply later.
        ShowMessage(QCoreApplication::translate("Window", "Can't save preset!\n%1").arg(outcome.reason));
        return;
    }
    // A preset saved by another program since the list was read is listed
    // now, and kept as that program saved it.
    AddName(list, name);
    if (outcome.status == PresetOutcome::Duplicate) {
        ShowMessage(QCoreApplication::translate("Window", "The name is duplicated!"));
        return;
    }
    list->setCurrentIndex(list->count() - 1);
}

} // namespace pakuma
