#include "app/main_frame.h"

#include <QComboBox>

namespace pakuma {
namespace {

QString FromBytes(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size())); }

} // namespace

void CMainFrame::SetDefaultParams() { m_params = kDefaultParams; }

void CMainFrame::InitPresetList()
{
    m_presets.Init(m_szExeFolder);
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
