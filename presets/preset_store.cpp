/*
 * Keeps the presets as sections of one INI file and answers every query and command by reading
 * that file afresh through CIniFile. Reads build an IniEditor from the entries read. Changes run
 * as one CIniFile::Change whose callback edits the editor and returns true, or sets a refusal
 * status and returns false. The anonymous helpers hold the section layout: ParamsOf and ViewOf
 * decode a section, WriteSettings and MarkCurrentIn write one, and Outcome merges the write result
 * with the recorded status.
 */
#include "presets/preset_store.h"

#include "platform/files/file_name.h"

#include "presets/ini_file.h"
#include "presets/preset_data.h"
#include "platform/files/in_place_write.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

const std::string kDataKey = "data";
const std::string kCurrentKey = "current";

// A section with no "data" key parses from an empty string, so every field keeps kDefaultParams.
BoxParams ParamsOf(const IniEditor& file, const std::string& name)
{
    const IniEntry* data = file.Find(kDataKey, name);
    return ParsePresetData(data ? data->value : std::string(), kDefaultParams);
}

PresetView ViewOf(const IniEditor& file, const std::string& name)
{
    // Each key the view parser asks for is looked up in this one section. An absent key becomes
    // nullopt, so the parser can tell it apart from an empty value.
    return ParsePresetView([&](const std::string& key) -> std::optional<std::string> {
        const IniEntry* entry = file.Find(key, name);
        return entry ? std::optional<std::string>(entry->value) : std::nullopt;
    });
}

// The settings and view under the name. Keys are written after "data" in
// their reading order: each new key goes right after the header. A classic
// view writes no keys, so that such a preset is what it always was; over
// a 3D preset it turns the view off and leaves the rest unread.
void WriteSettings(IniEditor& file, const BoxParams& params, const std::optional<View3DSettings>& view,
                   const std::string& name)
{
    const auto keys = FormatPresetView(view);
    if (keys.empty() && file.Find(kViewKey, name))
        file.SetValue(kViewKey, "classic", name);
    // Example for a new section: keys view, turn, tilt are set as tilt, turn, view, each right
    // after the header, so they read view, turn, tilt. "data", set last, then lands above them.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        file.SetValue(key->first, key->second, name);
    file.SetValue(kDataKey, FormatPresetData(params), name);
}

void MarkCurrentIn(IniEditor& file, const std::string& name)
{
    // Every section is cleared first, so at most one carries a non-empty mark afterwards. List
    // treats an empty value as unmarked, so an empty string is enough.
    for (const std::string& section : file.Sections())
        file.SetValue(kCurrentKey, "", section);
    // An empty name leaves every preset unmarked.
    if (!name.empty())
        file.SetValue(kCurrentKey, "true", name);
}

PresetOutcome Outcome(const WriteResult& written, PresetOutcome::Status status)
{
    // A failed read or write outranks whatever status the callback recorded. A Missing or
    // Duplicate status is reported only when the file operation itself succeeded.
    if (!written)
        return {PresetOutcome::Failed, written.reason};
    return {status, {}};
}

} // namespace

void CPresetStore::Init(const QString& folder)
{
    // With an empty folder the path is the bare name, resolved against the current directory.
    m_path = folder + QStringLiteral("preset.ini");
    QString unused;
    CreateIfMissing(unused);
}

bool CPresetStore::CreateIfMissing(QString& reason) const
{
    // Made only where nothing is; never opened otherwise, so that a FIFO
    // at the path cannot stall the program.
    const int fd = ::open(FileNameBytes(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL guarantees this call made the file, so it is closed at once, still empty.
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // Any failure other than an existing entry, such as a missing folder or no permission, is
    // reported with the system's message.
    if (errno != EEXIST) {
        reason = qt_error_string(errno);
        return false;
    }
    // Something already exists at the path. stat follows links, so a link to a regular file
    // passes. If stat itself fails, the entry is still taken as present.
    struct stat st {};
    if (::stat(FileNameBytes(m_path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        reason = NonRegularFileReason(st.st_mode);
        return false;
    }
    return true;
}

PresetListing CPresetStore::List() const
{
    PresetListing listing;
    IniEntries entries;
    // The editor is built even when the read fails, so the caller gets whatever entries came back,
    // together with readable and reason.
    listing.readable = CIniFile::Read(m_path, entries, listing.reason);
    const IniEditor file(std::move(entries));
    listing.names = file.Sections();
    // The first section in file order with any non-empty "current" value wins, whether or not the
    // value is "true". Later marks are ignored.
    for (const std::string& name : listing.names) {
        const IniEntry* current = file.Find(kCurrentKey, name);
        if (current && !current->value.empty()) {
            listing.current = name;
            listing.currentParams = ParamsOf(file, name);
            listing.currentView = ViewOf(file, name);
            break;
        }
    }
    return listing;
}

std::string CPresetStore::ListPresets(std::vector<std::string>& names, BoxParams& params) const
{
    PresetListing listing = List();
    names = std::move(listing.names);
    if (!listing.current.empty())
        params = listing.currentParams;
    return listing.current;
}

BoxParams CPresetStore::ReadParams(const std::string& name) const
{
    // Parses the single value fetched by ReadValue, without building an editor for the whole file.
    return ParsePresetData(CIniFile::ReadValue(kDataKey, name, m_path), kDefaultParams);
}

PresetView CPresetStore::ReadView(const std::string& name) const
{
    IniEntries entries;
    QString reason;
    // A failed read is not reported here. With no entries the lookup finds no view key, and the
    // classic view comes back.
    CIniFile::Read(m_path, entries, reason);
    return ViewOf(IniEditor(std::move(entries)), name);
}

bool CPresetStore::WritePreset(const BoxParams& params, const std::string& name,
                               const std::optional<View3DSettings>& view)
{
    // Settings and the current mark go into one change, hence one write of the file.
    return static_cast<bool>(CIniFile::Change(m_path, [&](IniEditor& file) {
        WriteSettings(file, params, view, name);
        MarkCurrentIn(file, name);
        return true;
    }));
}

bool CPresetStore::MarkCurrent(const std::string& name)
{
    return static_cast<bool>(CIniFile::Change(m_path, [&](IniEditor& file) {
        MarkCurrentIn(file, name);
        return true;
    }));
}

// Unlike DeletePreset, this does not check that the section exists first.
bool CPresetStore::RemovePreset(const std::string& name) { return CIniFile::RemoveSection(name, m_path); }

PresetOutcome CPresetStore::SaveNewPreset(const BoxParams& params, const std::string& name,
                                          const std::optional<View3DSettings>& view)
{
    PresetOutcome::Status status = PresetOutcome::Done;
    const WriteResult written = CIniFile::Change(m_path, [&](IniEditor& file) {
        // The duplicate check runs on the contents read inside this change, so it also sees a
        // preset another program added since the last listing.
        if (file.HasHeader(name)) {
            status = PresetOutcome::Duplicate;
            return false;
        }
        WriteSettings(file, params, view, name);
        MarkCurrentIn(file, name);
        return true;
    });
    return Outcome(written, status);
}

PresetOutcome CPresetStore::ApplyPreset(const std::string& name, std::optional<BoxParams>& params,
                                        PresetView* view)
{
    PresetOutcome::Status status = PresetOutcome::Done;
    // Cleared first, so a Missing or Failed outcome leaves the caller no stale settings. A value
    // set inside the callback remains even when the write then fails.
    params.reset();
    if (view)
        *view = {};
    // With no file and an empty name there is nothing to read or unmark, so the defaults are
    // returned without calling Change.
    if (name.empty() && !StatusOf(m_path).exists) {
        params = kDefaultParams; // no file, no mark to clear
        return {status, {}};
    }
    const WriteResult written = CIniFile::Change(m_path, [&](IniEditor& file) {
        // An empty name skips the existence check: it selects the defaults and clears every mark.
        if (!name.empty() && !file.HasHeader(name)) {
            status = PresetOutcome::Missing;
            return false;
        }
        params = name.empty() ? kDefaultParams : ParamsOf(file, name);
        if (view && !name.empty())
            *view = ViewOf(file, name);
        MarkCurrentIn(file, name);
        return true;
    });
    return Outcome(written, status);
}

PresetOutcome CPresetStore::DeletePreset(const std::string& name)
{
    PresetOutcome::Status status = PresetOutcome::Done;
    const WriteResult written = CIniFile::Change(m_path, [&](IniEditor& file) {
        if (!file.HasHeader(name)) {
            status = PresetOutcome::Missing;
            return false;
        }
        file.RemoveSection(name);
        return true;
    });
    return Outcome(written, status);
}

} // namespace pakuma
