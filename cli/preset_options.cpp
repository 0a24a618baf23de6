#include "cli/preset_options.h"

#include "presets/ini_file.h"
#include "presets/preset_location.h"
#include "presets/preset_store.h"

#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace pakuma::cli {
namespace {

const QString kBuiltIn = QStringLiteral("default");

// The store over the chosen file; by default the window's preset.ini,
// found by the same rule. It is read, never created, here.
bool OpenStore(const QCommandLineParser& parser, CPresetStore& store, QString& error)
{
    const bool named = parser.isSet(QStringLiteral("presets"));
    const QString path = named ? parser.value(QStringLiteral("presets"))
                               : PresetFolder(ExecutableFolder()).folder + QStringLiteral("preset.ini");
    store.SetPath(path);
    if (!QFileInfo(path).isFile() && named) {
        error = QStringLiteral("cannot read the preset file %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

void DeclarePresetOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("preset"),
                      QStringLiteral("Start from the settings of this preset; \"default\" is the built-in one. "
                                     "Options given beside it override single settings."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("presets"),
                      QStringLiteral("Preset file to read; by default the preset.ini Pakuma keeps (see "
                                     "above)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("list-presets"),
                      QStringLiteral("Print the preset names, the current one marked with *, and exit.")});
}

int ListPresets(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    CPresetStore store;
    QString error;
    if (!OpenStore(parser, store, error)) {
        err << "pakuma-render: " << error << Qt::endl;
        return 1;
    }
    std::vector<std::string> names;
    BoxParams unused;
    const std::string current = store.ListPresets(names, unused);
    const bool anyCurrent = !current.empty();
    out << (anyCurrent ? "  " : "* ") << kBuiltIn << '\n';
    bool marked = false;
    for (const std::string& name : names) {
        const bool isCurrent = anyCurrent && !marked && name == current;
        marked = marked || isCurrent;
        out << (isCurrent ? "* " : "  ") << QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()))
            << '\n';
    }
    out.flush();
    return 0;
}

std::optional<BoxParams> StartingParams(const QCommandLineParser& parser, QString& error)
{
    if (!parser.isSet(QStringLiteral("preset")))
        return kDefaultParams;
    const QString name = parser.value(QStringLiteral("preset"));
    if (name == kBuiltIn)
        return kDefaultParams;
    CPresetStore store;
    if (!OpenStore(parser, store, error))
        return std::nullopt;
    const QByteArray bytes = name.toLocal8Bit();
    const std::string wanted(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::vector<std::string> names = CIniFile::ListSections(store.Path());
    if (std::find(names.begin(), names.end(), wanted) == names.end()) {
        error = QStringLiteral("no preset named \"%1\" in %2").arg(name, store.Path());
        return std::nullopt;
    }
    return store.ReadParams(wanted);
}

} // namespace pakuma::cli
