// Feeds arbitrary bytes to the INI reader and to the preset store's reading
// of a file; any crash, hang or sanitizer report is a fault.
#include "presets/ini_file.h"
#include "presets/ini_reader.h"
#include "presets/ini_writer.h"
#include "presets/preset_data.h"
#include "presets/preset_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

const QString& ScratchFile()
{
    static const QString path = QDir::tempPath() + QStringLiteral("/pakuma-fuzz-%1.ini").arg(QCoreApplication::applicationPid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pakuma::IniEntries entries = pakuma::ParseIni(text);
    for (const pakuma::IniEntry& e : entries)
        pakuma::ParsePresetData(e.value, pakuma::kDefaultParams);
    pakuma::ParseIni(pakuma::SerializeIni(entries));

    QFile file(ScratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    pakuma::CPresetStore store;
    store.SetPath(ScratchFile());
    std::vector<std::string> names;
    pakuma::BoxParams params;
    store.ListPresets(names, params);
    for (const std::string& name : names)
        store.ReadParams(name);
    return 0;
}
