/*
 * Carries out each INI operation as whole-file work. A query reads and parses the file under a
 * shared lock into an IniEditor and asks it. A change reads under the change lock, lets a callback
 * edit an IniEditor, and serialises the result back through WriteFileSafely while the same lock is
 * still held. ReadLocked is the one path from a lock to entries.
 */
#include "presets/ini_file.h"

#include "platform/files/file_name.h"

#include "presets/ini_lock.h"
#include "presets/ini_reader.h"
#include "presets/ini_writer.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace pakuma {
namespace {

// Callers here ignore ok, so an unreadable file leaves entries empty and answers every query like
// an empty file.
IniEditor Load(const QString& path, bool& ok)
{
    IniEntries entries;
    ok = CIniFile::LoadEntries(path, entries);
    return IniEditor(std::move(entries));
}

QString TooLarge() { return QCoreApplication::translate("Presets", "the file is larger than 64 MiB, too large for a preset file"); }

bool Refuse(QString& error, const QString& reason)
{
    error = reason;
    return false;
}

// The lock holds the file the path names, so the size read is the locked
// file's; the bytes are counted again for a file that grew meanwhile.
bool ReadLocked(const QString& path, IniLock& lock, IniEntries& entries, QString& error)
{
    if (!lock.IsHeld())
        return Refuse(error, lock.Error());
    // The size checked before reading lets a huge file be refused unread. The limit is 64 << 20 =
    // 67,108,864 bytes, and a file of exactly that size passes, because only a larger one is
    // refused.
    if (StatusOf(path).size > CIniFile::kMaxFileBytes)
        return Refuse(error, TooLarge());
    QByteArray bytes;
    if (!lock.ReadAll(bytes))
        return Refuse(error, lock.Error());
    if (bytes.size() > CIniFile::kMaxFileBytes)
        return Refuse(error, TooLarge());
    entries = ParseIni(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
}

} // namespace

bool CIniFile::LoadEntries(const QString& path, IniEntries& entries)
{
    QString unused;
    return Read(path, entries, unused);
}

bool CIniFile::Read(const QString& path, IniEntries& entries, QString& error)
{
    IniLock lock(path, IniLock::Kind::Read);
    // A file that fails part way is treated as unreadable: acting on half of
    // it could write the other half away.
    return ReadLocked(path, lock, entries, error);
}

bool CIniFile::StoreEntries(const QString& path, const IniEntries& entries)
{
    const std::string text = SerializeIni(entries);
    return static_cast<bool>(WriteFileSafely(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
}

WriteResult CIniFile::Change(const QString& path, const std::function<bool(IniEditor&)>& change)
{
    // The lock lives until this function returns, so it still holds while WriteFileSafely replaces
    // the file, and nothing else can change the file between the read and the write.
    IniLock lock(path, IniLock::Kind::Change);
    IniEntries entries;
    QString error;
    if (!ReadLocked(path, lock, entries, error))
        return WriteResult::Failure(error);
    IniEditor editor(std::move(entries));
    // A callback that asks for no write counts as success and leaves the file as it was, not even
    // rewritten in normal form.
    if (!change(editor))
        return WriteResult::Success();
    const std::string text = SerializeIni(editor.Entries());
    return WriteFileSafely(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::vector<std::string> CIniFile::ListSections(const QString& path)
{
    bool ok = false;
    return Load(path, ok).Sections();
}

bool CIniFile::HasSection(const std::string& section, const QString& path)
{
    bool ok = false;
    return Load(path, ok).HasSection(section);
}

bool CIniFile::HasKey(const std::string& key, const std::string& section, const QString& path)
{
    return !FindEntry(key, section, path).empty();
}

std::vector<IniEntry> CIniFile::FindEntry(const std::string& key, const std::string& section, const QString& path)
{
    bool ok = false;
    const IniEditor file = Load(path, ok);
    const IniEntry* found = file.Find(key, section);
    if (!found)
        return {};
    // At most one entry, a copy of the first match. An empty vector means either no match or an
    // unreadable file.
    return {*found};
}

std::string CIniFile::ReadValue(const std::string& key, const std::string& section, const QString& path)
{
    const std::vector<IniEntry> found = FindEntry(key, section, path);
    // An absent key and a key with an empty value both give an empty string.
    return found.empty() ? std::string() : found.front().value;
}

bool CIniFile::WriteValue(const std::string& key, const std::string& value, const std::string& section,
                          const QString& path)
{
    // The callback always answers true, so the file is rewritten even when the value was already
    // there.
    return static_cast<bool>(Change(path, [&](IniEditor& file) {
        file.SetValue(key, value, section);
        return true;
    }));
}

bool CIniFile::RemoveSection(const std::string& section, const QString& path)
{
    // Rewritten also when nothing goes, in the file's normal form.
    return static_cast<bool>(Change(path, [&](IniEditor& file) {
        file.RemoveSection(section);
        return true;
    }));
}

} // namespace pakuma
