#include "presets/preset_store.h"

#include "presets/ini_file.h"
#include "presets/preset_data.h"

#include <QFile>

namespace pakuma {
namespace {

const std::string kDataKey = "data";
const std::string kCurrentKey = "current";

} // namespace

void CPresetStore::Init(const QString& folder)
{
    m_path = folder + QStringLiteral("preset.ini");
    QFile file(m_path);
    if (file.open(QIODevice::Append))
        file.close();
}

std::string CPresetStore::ListPresets(std::vector<std::string>& names, BoxParams& params) const
{
    names = CIniFile::ListSections(m_path);
    for (const std::string& name : names) {
        if (!CIniFile::ReadValue(kCurrentKey, name, m_path).empty()) {
            params = ReadParams(name);
            return name;
        }
    }
    return {};
}

BoxParams CPresetStore::ReadParams(const std::string& name) const
{
    return ParsePresetData(CIniFile::ReadValue(kDataKey, name, m_path), kDefaultParams);
}

bool CPresetStore::WritePreset(const BoxParams& params, const std::string& name)
{
    // A preset that could not be stored is not marked either: marking it
    // would clear the current mark elsewhere and could leave a section with
    // no settings behind.
    if (!CIniFile::WriteValue(kDataKey, FormatPresetData(params), name, m_path))
        return false;
    MarkCurrent(name);
    return true;
}

void CPresetStore::MarkCurrent(const std::string& name)
{
    for (const std::string& section : CIniFile::ListSections(m_path))
        CIniFile::WriteValue(kCurrentKey, "", section, m_path);
    if (!name.empty())
        CIniFile::WriteValue(kCurrentKey, "true", name, m_path);
}

bool CPresetStore::RemovePreset(const std::string& name) { return CIniFile::RemoveSection(name, m_path); }

} // namespace pakuma
