#include "presets/ini_file.h"

#include "presets/ini_reader.h"
#include "presets/ini_writer.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace pakuma {
namespace {

auto InSection(const std::string& section)
{
    return [&section](const IniEntry& e) { return e.section == section; };
}

auto IsKey(const std::string& key, const std::string& section)
{
    return [&key, &section](const IniEntry& e) { return e.section == section && e.key == key; };
}

IniEntries Load(const QString& path, bool& ok)
{
    IniEntries entries;
    ok = CIniFile::LoadEntries(path, entries);
    return entries;
}

} // namespace

bool CIniFile::LoadEntries(const QString& path, IniEntries& entries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A file that fails part way is treated as unreadable: acting on half of
    // it could write the other half away.
    if (file.error() != QFileDevice::NoError)
        return false;
    entries = ParseIni(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return true;
}

bool CIniFile::StoreEntries(const QString& path, const IniEntries& entries)
{
    const std::string text = SerializeIni(entries);
    QSaveFile file(path);
    // Where no temporary file can be made beside it (a folder that allows
    // writing the file but not creating one), the file is written directly.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() overlooks a failure of its own final flush (a full disk), so
    // the flush is made and checked first.
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
        || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::vector<std::string> CIniFile::ListSections(const QString& path)
{
    bool ok = false;
    std::vector<std::string> names;
    for (const IniEntry& e : Load(path, ok))
        if (e.IsHeader())
            names.push_back(e.section);
    return names;
}

bool CIniFile::HasSection(const std::string& section, const QString& path)
{
    bool ok = false;
    const IniEntries entries = Load(path, ok);
    return std::any_of(entries.begin(), entries.end(), InSection(section));
}

bool CIniFile::HasKey(const std::string& key, const std::string& section, const QString& path)
{
    return !FindEntry(key, section, path).empty();
}

std::vector<IniEntry> CIniFile::FindEntry(const std::string& key, const std::string& section, const QString& path)
{
    bool ok = false;
    const IniEntries entries = Load(path, ok);
    const auto it = std::find_if(entries.begin(), entries.end(), IsKey(key, section));
    if (it == entries.end())
        return {};
    return {*it};
}

std::string CIniFile::ReadValue(const std::string& key, const std::string& section, const QString& path)
{
    const std::vector<IniEntry> found = FindEntry(key, section, path);
    return found.empty() ? std::string() : found.front().value;
}

bool CIniFile::WriteValue(const std::string& key, const std::string& value, const std::string& section,
                          const QString& path)
{
    bool ok = false;
    IniEntries entries = Load(path, ok);
    if (!ok)
        return false;
    const auto first = std::find_if(entries.begin(), entries.end(), InSection(section));
    const auto existing = std::find_if(entries.begin(), entries.end(), IsKey(key, section));
    if (first == entries.end()) {
        entries.push_back({{}, ' ', section, {}, {}});
        entries.push_back({{}, ' ', section, key, value});
    } else if (existing != entries.end()) {
        existing->value = value;
    } else {
        // A new key becomes the section's first, right after its header.
        entries.insert(first + 1, {{}, ' ', section, key, value});
    }
    return StoreEntries(path, entries);
}

bool CIniFile::RemoveSection(const std::string& section, const QString& path)
{
    bool ok = false;
    IniEntries entries = Load(path, ok);
    if (!ok)
        return false;
    std::erase_if(entries, InSection(section));
    return StoreEntries(path, entries);
}

} // namespace pakuma
