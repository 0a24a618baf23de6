#pragma once

#include "render/box_params.h"

#include <QString>

#include <string>
#include <vector>

namespace pakuma {

// Where the presets live and how one is laid out: a section per preset,
// named as the user typed it, with the keys "data" (the twelve settings)
// and "current" ("true" on the preset applied or saved last). The file is
// the only record; the store asks it every time.
class CPresetStore {
public:
    // Points the store at preset.ini in the folder (which ends with a
    // separator, or is empty for the current folder) and creates the file
    // if it is missing, never emptying it. A failure to create it is silent.
    void Init(const QString& folder);
    // Points the store at any file without creating it.
    void SetPath(const QString& path) { m_path = path; }
    const QString& Path() const { return m_path; }

    // Fills names with every preset in file order and returns the current
    // one, whose settings go into params; empty, params untouched, if none.
    std::string ListPresets(std::vector<std::string>& names, BoxParams& params) const;
    // Fields the "data" value does not supply keep the built-in defaults.
    BoxParams ReadParams(const std::string& name) const;
    bool WritePreset(const BoxParams& params, const std::string& name);
    // Clears "current" in every preset, then sets it on name unless empty.
    void MarkCurrent(const std::string& name);
    bool RemovePreset(const std::string& name);

private:
    QString m_path;
};

} // namespace pakuma
