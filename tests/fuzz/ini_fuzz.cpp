// Feeds arbitrary bytes to the INI reader and the preset store, and checks
// that nothing stored is lost:
// - entries of the kinds the program writes read back as written;
// - presets saved one by one into a new file read back with their names,
//   settings and views;
// - saving a new preset into any file, or deleting one, adds or removes
//   only that preset: every other preset keeps its place, settings and view, and
//   every line the reader keeps as it stood stays.
// A crash, hang, sanitizer report or failed property is a fault.
#include "presets/ini_reader.h"
#include "presets/ini_writer.h"
#include "presets/preset_data.h"
#include "presets/preset_name.h"
#include "presets/preset_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <optional>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pakuma::BoxParams;
using pakuma::CPresetStore;
using pakuma::PresetOutcome;

void Require(bool property, const char* what)
{
    if (!property) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

const QString& ScratchFile()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/pakuma-fuzz-%1.ini").arg(QCoreApplication::applicationPid());
    return path;
}

// The scratch file exists only while one input is checked.
class Scratch {
public:
    explicit Scratch(std::string_view bytes)
    {
        QFile file(ScratchFile());
        m_ok = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }
    ~Scratch() { QFile::remove(ScratchFile()); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// Takes bytes from the input's front, as far as it lasts.
struct Reader {
    std::string_view rest;
    std::uint8_t Byte()
    {
        if (rest.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(rest.front());
        rest.remove_prefix(1);
        return b;
    }
    std::string Text(std::size_t maxLength)
    {
        const std::size_t n = std::min<std::size_t>(Byte() % (maxLength + 1), rest.size());
        std::string s(rest.substr(0, n));
        rest.remove_prefix(n);
        return s;
    }
    BoxParams Params()
    {
        BoxParams p;
        std::int32_t* ints[] = {&p.totalHeight, &p.leftPercent, &p.rightPercent, &p.leftWidth, &p.rightWidth,
                                &p.shadowLength, &p.shadowAngle, &p.shadowIntensity, &p.reflectionLength,
                                &p.reflectionIntensity};
        for (std::int32_t* field : ints) {
            std::uint32_t v = 0;
            for (int i = 0; i < 4; ++i)
                v = (v << 8) | Byte();
            std::memcpy(field, &v, sizeof v);
        }
        p.useShadow = Byte() & 1;
        p.useReflection = Byte() & 1;
        return p;
    }
    // A view as the program saves one: none, or settings within their
    // ranges, a box now and then, and a top image named with any printable
    // characters (brackets, percent signs and spaces at either end too).
    std::optional<pakuma::View3DSettings> View()
    {
        const std::uint8_t kind = Byte();
        if (kind % 2 == 0)
            return std::nullopt;
        pakuma::View3DSettings view;
        view.turn = Byte() % 90 + Byte() / 256.0;
        view.tilt = Byte() % 91 - 30;
        view.distance = 1.5 + Byte() * 0.37;
        view.shading = Byte() % 101;
        if (kind & 2)
            view.box = pakuma::BoxProportions{1.0 + Byte() % 50, 1.0 + Byte() / 8.0, 1.0 + Byte() % 7};
        std::string top = Text(12);
        for (char& c : top)
            c = static_cast<char>(0x20 + static_cast<std::uint8_t>(c) % 95);
        view.topImage = QString::fromLatin1(top.data(), static_cast<qsizetype>(top.size()));
        return view;
    }
};

std::string Without(std::string text, std::string_view forbidden)
{
    std::erase_if(text, [&](char c) { return forbidden.find(c) != std::string_view::npos; });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Entries of the kinds the program writes and reads back: headers whose
// names hold no "]", "=" or line break; keys after their header, with no
// "=", "[" or line break in the key and no "[" or line break in the value;
// lines that are none of these, kept as they stood; comment lines as the
// reader keeps them.
pakuma::IniEntries WritableEntries(Reader& input)
{
    pakuma::IniEntries entries;
    std::string section;
    for (int i = 0, count = input.Byte() % 8; i < count; ++i) {
        pakuma::IniEntry e;
        const std::uint8_t kind = input.Byte();
        e.commentMark = " #;"[kind % 3];
        const std::string comment = Trimmed(Without(input.Text(6), "[=\r\n"));
        if ((kind & 8) && !comment.empty())
            e.comments = (comment[0] == '#' || comment[0] == ';' ? "" : "#") + comment + "\n";
        if (kind & 4) {
            section = Without(input.Text(8), "]=\r\n");
            e.section = section;
        } else if (kind & 16) {
            // No byte-order mark, which the reader skips at the very start.
            e.section = section;
            e.verbatim = Without(input.Text(8), "[=\r\n\xEF");
            const std::string trimmed = Trimmed(e.verbatim);
            if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';')
                continue;
            e.commentMark = ' '; // such a line has no mark
        } else {
            e.section = section;
            e.key = Trimmed(Without(input.Text(8), "=[\r\n"));
            e.value = Without(input.Text(8), "[\r\n");
            e.value.erase(e.value.find_last_not_of(" \t") + 1);
            if (e.key.empty() || (e.commentMark == ' ' && (e.key[0] == '#' || e.key[0] == ';')))
                continue;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

void CheckRoundTrip(std::string_view text, Reader input)
{
    const pakuma::IniEntries read = pakuma::ParseIni(text);
    for (const pakuma::IniEntry& e : read)
        pakuma::ParsePresetData(e.value, pakuma::kDefaultParams);
    pakuma::ParseIni(pakuma::SerializeIni(read));
    const pakuma::IniEntries written = WritableEntries(input);
    Require(pakuma::ParseIni(pakuma::SerializeIni(written)) == written, "written entries read back the same");
}

void CheckSavedPresetsReadBack(Reader input)
{
    Scratch scratch("");
    if (!scratch.Ok())
        return;
    CPresetStore store(ScratchFile());
    struct Saved {
        std::string name;
        BoxParams params;
        std::optional<pakuma::View3DSettings> view;
    };
    std::vector<Saved> saved;
    for (int i = 0, count = input.Byte() % 5; i < count; ++i) {
        const std::string name = input.Text(12);
        const BoxParams params = input.Params();
        const std::optional<pakuma::View3DSettings> view = input.View();
        if (!pakuma::PresetNameProblem(name).isEmpty())
            continue; // refused before it reaches the store
        const PresetOutcome outcome = store.SaveNewPreset(params, name, view);
        const bool taken = std::any_of(saved.begin(), saved.end(), [&](const Saved& s) { return s.name == name; });
        Require(outcome.status == (taken ? PresetOutcome::Duplicate : PresetOutcome::Done), "a new name is saved");
        if (!taken)
            saved.push_back({name, params, view});
    }
    const pakuma::PresetListing listing = store.List();
    Require(listing.names.size() == saved.size(), "every saved preset is listed");
    for (std::size_t i = 0; i < saved.size(); ++i) {
        Require(listing.names[i] == saved[i].name, "names read back as saved, in order");
        Require(store.ReadParams(saved[i].name) == saved[i].params, "settings read back as saved");
        const pakuma::PresetView view = store.ReadView(saved[i].name);
        Require(view.problem.isEmpty() && view.view3d == saved[i].view, "views read back as saved");
    }
    Require(saved.empty() || listing.current == saved.back().name, "the last saved is current");
}

// The lines kept as they stood outside one section, in file order.
std::vector<std::string> KeptLines(const pakuma::IniEntries& entries, const std::string& except)
{
    std::vector<std::string> lines;
    for (const pakuma::IniEntry& e : entries)
        if (e.IsVerbatim() && e.section != except)
            lines.push_back(e.verbatim);
    return lines;
}

std::string ScratchBytes()
{
    QFile file(ScratchFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

void CheckOthersUnchanged(std::string_view text, Reader input)
{
    // Only files that the format can hold as they are read: a line that is
    // both a header and a key ("[a=b]") moves the lines after it into its
    // section when read, which its rewritten form does not, as it always was.
    if (pakuma::ParseIni(pakuma::SerializeIni(pakuma::ParseIni(text))) != pakuma::ParseIni(text))
        return;
    Scratch scratch(text);
    if (!scratch.Ok())
        return;
    CPresetStore store(ScratchFile());
    const pakuma::PresetListing before = store.List();
    std::vector<BoxParams> settings;
    std::vector<pakuma::PresetView> views;
    for (const std::string& name : before.names) {
        settings.push_back(store.ReadParams(name));
        views.push_back(store.ReadView(name));
    }

    const bool remove = (input.Byte() & 1) && !before.names.empty();
    std::string target;
    if (remove) {
        target = before.names[input.Byte() % before.names.size()];
        Require(store.DeletePreset(target).status == PresetOutcome::Done, "a listed preset is deleted");
    } else {
        target = input.Text(12);
        if (!pakuma::PresetNameProblem(target).isEmpty())
            return;
        const bool taken = std::find(before.names.begin(), before.names.end(), target) != before.names.end();
        const BoxParams params = input.Params();
        const PresetOutcome outcome = store.SaveNewPreset(params, target, input.View());
        Require(outcome.status == (taken ? PresetOutcome::Duplicate : PresetOutcome::Done), "a new name is saved");
    }
    const pakuma::PresetListing after = store.List();
    std::vector<std::string> others;
    for (const std::string& name : after.names)
        if (name != target)
            others.push_back(name);
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < before.names.size(); ++i)
        if (before.names[i] != target)
            expected.push_back(before.names[i]);
    Require(others == expected, "the other presets keep their places");
    for (std::size_t i = 0; i < before.names.size(); ++i)
        if (before.names[i] != target)
            Require(store.ReadParams(before.names[i]) == settings[i] && store.ReadView(before.names[i]) == views[i],
                    "the other presets keep their settings and views");
    Require(KeptLines(pakuma::ParseIni(ScratchBytes()), target) == KeptLines(pakuma::ParseIni(text), target),
            "lines kept as they stood stay, but for those of a deleted preset");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(bytes, Reader{bytes.substr(size / 2)});
    // The input's first half is a file, the second drives the commands.
    const std::string_view file = bytes.substr(0, size / 2);
    const Reader commands{bytes.substr(size / 2)};
    CheckSavedPresetsReadBack(Reader{bytes});
    CheckOthersUnchanged(file, commands);
    return 0;
}
