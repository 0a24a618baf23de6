/*
 * Implements the preset options: their declaration, the choice of preset file, the list, save and
 * delete commands, and StartingSettings, which gives a render or a save the settings to start
 * from. Every path picks the file through StoreFor and reads it through ListingOf, so --presets
 * FILE and the window's preset.ini follow one rule. Names travel as bytes in std::string, taken
 * back from the arguments by NameOption and shown through DisplayName. Commands return 0 when done
 * and 1 when the store refuses or fails; SavePreset returns 2 when the setting options cannot be
 * read.
 */
#include "cli/preset_options.h"


#include "cli/argument_bytes.h"
#include "cli/render_request.h"
#include "cli/view_options.h"
#include "platform/files/file_name.h"
#include "presets/preset_location.h"
#include "presets/preset_name.h"
#include "presets/preset_store.h"


#include <algorithm>
#include <string>
#include <vector>

namespace pakuma::cli {
namespace {

// Never looked up in the file: it stands for the built-in settings in --preset, is starred by
// --list-presets when nothing else is current, and cannot be saved or deleted.
const std::string kBuiltIn = "default";
const QString kPrefix = QStringLiteral("pakuma-render: ");

// isSet decides, not an empty value, so --presets with an empty name still counts as named.
bool NamedFile(const QCommandLineParser& parser) { return parser.isSet(QStringLiteral("presets")); }

// The store over the chosen file: --presets FILE, else the window's
// preset.ini, found by the same rule.
CPresetStore StoreFor(const QCommandLineParser& parser)
{
    return CPresetStore(NamedFile(parser) ? parser.value(QStringLiteral("presets"))
                                          : PresetFolder(ExecutableFolder()).folder + QStringLiteral("preset.ini"));
}

// The presets of the file. A file named on the command line must be read;
// the window's may be missing, and then holds none.
std::optional<PresetListing> ListingOf(const QCommandLineParser& parser, const CPresetStore& store, QString& error)
{
    PresetListing listing = store.List();
    // A window file that does not yet exist is no error; one that exists but cannot be read, or
    // any file named by --presets, is.
    if (!listing.readable && (NamedFile(parser) || StatusOf(store.Path()).exists)) {
        error = QStringLiteral("cannot read the preset file %1: %2").arg(store.Path(), listing.reason);
        return std::nullopt;
    }
    return listing;
}

std::string NameOption(const QCommandLineParser& parser, const char* option)
{
    // ArgumentBytes gives the argument's bytes back, so the name compares with stored names byte
    // for byte.
    return ArgumentBytes(parser.value(QString::fromLatin1(option)));
}

QString Quoted(const std::string& name) { return QLatin1Char('"') + DisplayName(name) + QLatin1Char('"'); }

} // namespace

void DeclarePresetOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("preset"),
                      QStringLiteral("Start from the settings of this preset; \"default\" is the built-in one. "
                                     "Options given beside it override single settings."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("presets"),
                      QStringLiteral("Preset file to use; by default the preset.ini Pakuma keeps (see "
                                     "above)."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("list-presets"),
                      QStringLiteral("Print the preset names, the current one marked with *, and exit.")});
    parser.addOption({QStringLiteral("save-preset"),
                      QStringLiteral("Store the settings given by the other options (starting from --preset, or "
                                     "the defaults) as a new preset, mark it current, and exit. No images are "
                                     "needed."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("delete-preset"), QStringLiteral("Delete this preset and exit."),
                      QStringLiteral("NAME")});
}

QString CommandClash(const QCommandLineParser& parser)
{
    QStringList given;
    for (const char* command : {"list-presets", "save-preset", "delete-preset"})
        if (parser.isSet(QString::fromLatin1(command)))
            given << QStringLiteral("--") + QString::fromLatin1(command);
    // Only the first two commands given are named: with all three, the message names
    // --list-presets and --save-preset.
    if (given.size() < 2)
        return {};
    return QStringLiteral("%1 cannot be combined with %2").arg(given.at(0), given.at(1));
}

int ListPresets(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    const CPresetStore store = StoreFor(parser);
    QString error;
    const std::optional<PresetListing> listing = ListingOf(parser, store, error);
    if (!listing) {
        err << kPrefix << error << Qt::endl;
        return 1;
    }
    const bool anyCurrent = !listing->current.empty();
    // The built-in is starred only when the file records no current preset.
    out << (anyCurrent ? "  " : "* ") << DisplayName(kBuiltIn) << '\n';
    bool marked = false;
    for (const std::string& name : listing->names) {
        // marked allows one star at most: if the current name appeared twice in names, only its
        // first entry would be starred.
        const bool isCurrent = anyCurrent && !marked && name == listing->current;
        marked = marked || isCurrent;
        out << (isCurrent ? "* " : "  ") << DisplayName(name) << '\n';
    }
    // The lines end with '\n', not endl, so the stream is flushed once here.
    out.flush();
    return 0;
}

std::optional<StartingPoint> StartingSettings(const QCommandLineParser& parser, QString& error)
{
    // No --preset, or --preset default, gives the built-in settings without opening the preset
    // file, so a missing or broken file does not matter then.
    if (!parser.isSet(QStringLiteral("preset")))
        return StartingPoint{};
    const std::string wanted = NameOption(parser, "preset");
    if (wanted == kBuiltIn)
        return StartingPoint{};
    const CPresetStore store = StoreFor(parser);
    const std::optional<PresetListing> listing = ListingOf(parser, store, error);
    if (!listing)
        return std::nullopt;
    // The name must be among the listed ones, compared byte for byte.
    if (std::find(listing->names.begin(), listing->names.end(), wanted) == listing->names.end()) {
        error = QStringLiteral("no preset named %1 in %2").arg(Quoted(wanted), store.Path());
        return std::nullopt;
    }
    const PresetView view = store.ReadView(wanted);
    std::optional<QString> problem = view.problem.isEmpty() ? std::nullopt : std::optional<QString>(view.problem);
    // The view's own problem wins; the 3D view is checked only when the view read cleanly and
    // holds one.
    if (!problem && view.view3d)
        problem = View3DProblem(*view.view3d);
    if (problem) {
        error = QStringLiteral("the preset %1 in %2 cannot be used: %3").arg(Quoted(wanted), store.Path(), *problem);
        return std::nullopt;
    }
    // Settings are read only after the name and its view have passed.
    return StartingPoint{store.ReadParams(wanted), view.view3d};
}

int SavePreset(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    const std::string name = NameOption(parser, "save-preset");
    const QString cannot = kPrefix + QStringLiteral("cannot save the preset %1: ").arg(Quoted(name));
    // "default" gets the same message as a name already in the file, and is refused before the
    // name's own rules are checked.
    const QString problem = name == kBuiltIn ? QStringLiteral("The name is duplicated!") : PresetNameProblem(name);
    if (!problem.isEmpty()) {
        err << cannot << problem << Qt::endl;
        return 1;
    }
    QString error;
    std::optional<StartingPoint> start = StartingSettings(parser, error);
    // When start is empty, params is too, and the || below stops before start->view is touched;
    // error then holds StartingSettings' reason.
    std::optional<BoxParams> params = start ? ReadSettings(parser, start->params, error) : std::nullopt;
    if (!params || !ReadViewOptions(parser, start->view, error)) {
        err << kPrefix << error << Qt::endl;
        // 2, as for a bad command line, sets these apart from the store's failures, which return
        // 1.
        return 2;
    }
    // A top image is found again from wherever the preset is applied.
    if (start->view && !start->view->topImage.isEmpty())
        start->view->topImage = AbsoluteFileName(start->view->topImage);
    // A missing file is made, as the window makes it at start-up.
    CPresetStore store = StoreFor(parser);
    if (!store.CreateIfMissing(error)) {
        err << cannot << store.Path() << ": " << error << Qt::endl;
        return 1;
    }
    const PresetOutcome outcome = store.SaveNewPreset(*params, name, start->view);
    if (outcome.status == PresetOutcome::Duplicate) {
        err << cannot << QStringLiteral("The name is duplicated!") << Qt::endl;
        return 1;
    }
    if (outcome.status != PresetOutcome::Done) {
        err << cannot << store.Path() << ": " << outcome.reason << Qt::endl;
        return 1;
    }
    out << "saved the preset " << Quoted(name) << " in " << store.Path() << " and marked it current" << Qt::endl;
    return 0;
}

int DeletePreset(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    const std::string name = NameOption(parser, "delete-preset");
    // Refused before the store is made, so the file is never opened for it.
    if (name == kBuiltIn) {
        err << kPrefix << "Preset \"default\" should not be deleted!" << Qt::endl;
        return 1;
    }
    CPresetStore store = StoreFor(parser);
    const PresetOutcome outcome = store.DeletePreset(name);
    if (outcome.status == PresetOutcome::Missing) {
        err << kPrefix << "no preset named " << Quoted(name) << " in " << store.Path() << Qt::endl;
        return 1;
    }
    if (outcome.status != PresetOutcome::Done) {
        err << kPrefix << "cannot delete the preset " << Quoted(name) << " from " << store.Path() << ": "
            << outcome.reason << Qt::endl;
        return 1;
    }
    out << "deleted the preset " << Quoted(name) << " from " << store.Path() << Qt::endl;
    return 0;
}

} // namespace pakuma::cli
