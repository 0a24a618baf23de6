#pragma once

#include "presets/ini_editor.h"
#include "presets/ini_entry.h"
#include "platform/files/safe_write.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace pakuma {

// The program's own INI library. It holds no state: every operation reads
// the whole file anew, and one that changes something rewrites it whole,
// under a lock against other processes (IniLock) from the read to the
// write, and never leaving a half-written file.
// Section and key arguments come first, the path last, except in
// LoadEntries and StoreEntries. Matching is byte for byte; a commented-out
// header or key is found, listed, changed and removed like an active one.
class CIniFile {
public:
    CIniFile() = delete;

    // A preset file holds a few dozen lines; a larger file than this is
    // refused unread rather than taking minutes and gigabytes to list.
    static constexpr qint64 kMaxFileBytes = qint64(64) << 20;

    // False, with entries untouched, when the file cannot be read; a path
    // that is not a regular file (a FIFO, a folder) is refused unopened, one
    // over kMaxFileBytes unread.
    static bool LoadEntries(const QString& path, IniEntries& entries);
    // As LoadEntries, saying why not.
    static bool Read(const QString& path, IniEntries& entries, QString& error);
    // Replaces the file only once the new text is completely written; false
    // when it could not be, and then the old content stays. Takes no lock.
    static bool StoreEntries(const QString& path, const IniEntries& entries);
    // One read-modify-write under the lock: change edits the entries read
    // and says whether to write them back, which happens once. Fails, the
    // file unchanged, when the file cannot be read or written.
    static WriteResult Change(const QString& path, const std::function<bool(IniEditor&)>& change);

    static std::vector<std::string> ListSections(const QString& path);
    static bool HasSection(const std::string& section, const QString& path);
    static bool HasKey(const std::string& key, const std::string& section, const QString& path);
    static std::vector<IniEntry> FindEntry(const std::string& key, const std::string& section, const QString& path);
    static std::string ReadValue(const std::string& key, const std::string& section, const QString& path);
    static bool WriteValue(const std::string& key, const std::string& value, const std::string& section,
                           const QString& path);
    static bool RemoveSection(const std::string& section, const QString& path);
};

} // namespace pakuma
