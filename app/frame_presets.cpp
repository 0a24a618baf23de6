#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "presets/preset_location.h"
#include "presets/preset_name.h"

#include <QComboBox>
#include <QFileInfo>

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

} // namespace

void CMainFrame::SetDefaultParams() { m_params = kDefaultParams; }

void CMainFrame::InitPresetList()
{
    m_presets.Init(PresetFolder(m_szExeFolder).folder);
    const PresetListing listing = m_presets.List();
    // A file that could not be made is no loss; one that is there and cannot
    // be read holds presets the user would miss.
    if (!listing.readable && QFileInfo::exists(m_presets.Path()))
        ShowMessage(QStringLiteral("Can't read the presets in %1:\n%2").arg(m_presets.Path(), listing.reason));
    if (!listing.current.empty())
        m_params = listing.currentParams;
    else
        SetDefaultParams();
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
    // "default" is the built-in preset; applying it leaves none marked.
    const PresetOutcome outcome = m_presets.ApplyPreset(name == kDefaultName ? std::string() : name, params);
    if (outcome.status == PresetOutcome::Missing) {
        // Another program deleted it since the list was read.
        list->removeItem(index);
        list->setCurrentIndex(0);
        ShowMessage(QStringLiteral("The preset %1 is no longer in the preset file!").arg(Quoted(name)));
        return;
    }
    if (name == kDefaultName)
        SetDefaultParams();
    else if (params)
        m_params = *params;
    if (outcome.status == PresetOutcome::Failed)
        ShowMessage(QStringLiteral("Can't mark the preset %1 as current!\n%2").arg(Quoted(name), outcome.reason));
    if (name == kDefaultName || params)
        ParamsToControls();
}

void CMainFrame::OnDeletePreset()
{
    QComboBox* list = m_panel->PresetList();
    const int index = list->currentIndex();
    const std::string name = NameAt(list, index);
    if (name == kDefaultName) {
        ShowMessage(QStringLiteral("Preset \"default\" should not be deleted!"));
        return;
    }
    const PresetOutcome outcome = m_presets.DeletePreset(name);
    if (outcome.status == PresetOutcome::Failed) {
        ShowMessage(QStringLiteral("Can't delete the preset %1!\n%2").arg(Quoted(name), outcome.reason));
        return;
    }
    list->removeItem(index);
    list->setCurrentIndex(0);
    if (outcome.status == PresetOutcome::Missing)
        ShowMessage(QStringLiteral("The preset %1 is no longer in the preset file!").arg(Quoted(name)));
    else
        ShowMessage(QStringLiteral("The preset %1 is deleted!").arg(Quoted(name)));
}

void CMainFrame::OnSaveAsNewPreset()
{
    QComboBox* list = m_panel->PresetList();
    QByteArrayList taken;
    for (int i = 0; i < list->count(); ++i)
        taken << list->itemData(i, kNameRole).toByteArray();
    const std::optional<QString> typed = ModalAfterRenders().AskPresetName(this, taken);
    if (!typed)
        return;
    const std::string name = NameBytes(*typed);
    const PresetOutcome outcome = m_presets.SaveNewPreset(m_params, name);
    if (outcome.status == PresetOutcome::Failed) {
        // The name is not listed: there is no such preset to apply later.
        ShowMessage(QStringLiteral("Can't save preset!\n%1").arg(outcome.reason));
        return;
    }
    // A preset saved by another program since the list was read is listed
    // now, and kept as that program saved it.
    AddName(list, name);
    if (outcome.status == PresetOutcome::Duplicate) {
        ShowMessage(QStringLiteral("The name is duplicated!"));
        return;
    }
    list->setCurrentIndex(list->count() - 1);
}

} // namespace pakuma
