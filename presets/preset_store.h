#pragma once

#include "presets/preset_view.h"
#include "render/box_params.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pakuma {

// What became of a preset command, judged by what the file holds at the
// time of the command (another program may have changed it since it was
// last listed).
struct PresetOutcome {
    enum Status {
        Done,
        Missing,   // the file holds no preset of that name (any more)
        Duplicate, // the file already holds a preset of that name
        Failed,    // the file could not be read or written; see reason
    };
    Status status = Failed;
    QString reason;
};

// The presets in the file and the current one, as read in one go.
struct PresetListing {
    bool readable = false;
    QString reason; // why the file could not be read
    std::vector<std::string> names;
    std::string current; // empty when none is marked
    BoxParams currentParams;
    PresetView currentView;
};

// Where the presets live and how one is laid out: a section per preset,
// named as the user typed it, with the keys "data" (the twelve settings)
// and "current" ("true" on the preset applied or saved last), and for the
// 3D view the keys PresetView describes. The file is
// the only record; the store asks it every time. Every change is one read
// and one write of the file under its lock, so that two programs saving at
// once lose nothing; a write never leaves a half-written file.
class CPresetStore {
public:
    CPresetStore() = default;
    explicit CPresetStore(QString path)
        : m_path(std::move(path))
    {
    }

    // Points the store at preset.ini in the folder (which ends with a
    // separator, or is empty for the current folder) and creates the file
    // if it is missing, never emptying it. A failure to create it is silent.
    void Init(const QString& folder);
    const QString& Path() const { return m_path; }
    // Creates the file, empty, if nothing is at the path; false with a
    // reason when it cannot, or when what is there is not a regular file.
    bool CreateIfMissing(QString& reason) const;

    PresetListing List() const;
    // Fills names with every preset in file order and returns the current
    // one, whose settings go into params; empty, params untouched, if none.
    std::string ListPresets(std::vector<std::string>& names, BoxParams& params) const;
    // Fields the "data" value does not supply keep the built-in defaults.
    BoxParams ReadParams(const std::string& name) const;
    PresetView ReadView(const std::string& name) const;
    // Stores the settings under the name, replacing those of a preset of
    // that name, and marks it current.
    bool WritePreset(const BoxParams& params, const std::string& name,
                     const std::optional<View3DSettings>& view = std::nullopt);
    // Clears "current" in every preset, then sets it on name unless empty.
    bool MarkCurrent(const std::string& name);
    bool RemovePreset(const std::string& name);

    // The commands, each refusing what the file no longer (or already)
    // holds. Saving a new preset marks it current. Applying one reads its
    // settings into params (the defaults for an empty name) and marks it
    // current (none for an empty name); params are read also where the
    // mark could not be written. A view, when asked for, is read with them
    // (the classic one for an empty name).
    PresetOutcome SaveNewPreset(const BoxParams& params, const std::string& name,
                                const std::optional<View3DSettings>& view = std::nullopt);
    PresetOutcome ApplyPreset(const std::string& name, std::optional<BoxParams>& params,
                              PresetView* view = nullptr);
    PresetOutcome DeletePreset(const std::string& name);

private:
    QString m_path;
};

} // namespace pakuma
