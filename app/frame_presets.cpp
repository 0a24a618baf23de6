#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "presets/preset_location.h"

#include <QComboBox>

namespace pakuma {
namespace {

QString FromBytes(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

void CMainFrame::SetDefaultParams() { m_params = kDefaultParams; }

void CMainFrame::InitPresetList()
{
    m_presets.Init(PresetFolder(m_szExeFolder).folder);
    std::vector<std::string> names;
    BoxParams stored;
    const std::string current = m_presets.ListPresets(names, stored);
    if (!current.empty())
        m_params = stored;
    else
        SetDefaultParams();
    QComboBox* list = m_panel->PresetList();
    list->addItem(QStringLiteral("default"));
    for (const std::string& name : names) {
        list->addItem(FromBytes(name));
        if (!current.empty() && name == current)
            list->setCurrentIndex(list->count() - 1);
    }
    if (current.empty())
        list->setCurrentIndex(0);
    ParamsToControls();
}

} // namespace pakuma

namespace pakuma {
namespace {

std::string ToBytes(const QString& s)
{
    const QByteArray bytes = s.toLocal8Bit();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

const QString kDefaultName = QStringLiteral("default");

} // namespace

void CMainFrame::OnApplyPreset()
{
    const QString name = m_panel->PresetList()->currentText();
    if (name == kDefaultName) {
        SetDefaultParams();
        m_presets.MarkCurrent({});
    } else {
        m_params = m_presets.ReadParams(ToBytes(name));
        m_presets.MarkCurrent(ToBytes(name));
    }
    ParamsToControls();
}

void CMainFrame::OnDeletePreset()
{
    QComboBox* list = m_panel->PresetList();
    const int index = list->currentIndex();
    const QString name = list->currentText();
    if (name == kDefaultName) {
        ShowMessage(QStringLiteral("Preset \"default\" should not be deleted!"));
        return;
    }
    m_presets.RemovePreset(ToBytes(name));
    list->removeItem(index);
    list->setCurrentIndex(0);
    ShowMessage(QStringLiteral("The preset \"%1\" is deleted!").arg(name));
}

void CMainFrame::OnSaveAsNewPreset()
{
    QComboBox* list = m_panel->PresetList();
    QStringList taken;
    for (int i = 0; i < list->count(); ++i)
        taken << list->itemText(i);
    const std::optional<QString> name = Modal().AskPresetName(this, taken);
    if (!name)
        return;
    if (!m_presets.WritePreset(m_params, ToBytes(*name)))
        ShowMessage(QStringLiteral("Can't save preset!"));
    list->addItem(*name);
    list->setCurrentIndex(list->count() - 1);
}

} // namespace pakuma
