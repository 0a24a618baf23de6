/*
 * Declares and reads the 3D view's command-line options from the shared table kViewSettings, so
 * each camera setting's option name, help, value name and range check come from one entry.
 * DeclareViewOptions must have run on the parser before ReadViewOptions. Reading turns the 3D view
 * on with --turn and rejects camera options without it. It then checks each given number, the box
 * proportions and the top image in that order, stopping at the first bad one.
 */
#include "cli/view_options.h"

#include "platform/codecs/image_format.h"

#include <cmath>

namespace pakuma::cli {
namespace {

const QString kTurn = QStringLiteral("turn");
const QString kBox = QStringLiteral("box");
const QString kTop = QStringLiteral("top");

// A setting's name is used unchanged as its option's name, both when declaring and when reading.
QString OptionOf(const ViewSetting& setting) { return QString::fromLatin1(setting.name); }

QString RangeOf(const ViewSetting& setting)
{
    return QStringLiteral("%1 from %2 to %3")
        .arg(setting.whole ? QStringLiteral("a whole number") : QStringLiteral("a number"))
        .arg(setting.minimum)
        .arg(setting.maximum);
}

QString HelpOf(const ViewSetting& setting)
{
    QString help = QString::fromLatin1(setting.help);
    // The help of --turn stays as the table gives it; every other setting's help gets its range
    // and default appended, as " From min to max; default d.".
    if (setting.name == kTurn)
        return help;
    return help + QStringLiteral(" From %1 to %2; default %3.").arg(setting.minimum).arg(setting.maximum)
                      .arg(setting.Default());
}

bool ReadNumber(const QCommandLineParser& parser, const ViewSetting& setting, View3DSettings& view, QString& error)
{
    const QString name = OptionOf(setting);
    bool ok = false;
    // Surrounding spaces are allowed; text that is not a number, a non-finite value, or one the
    // setting's own Problem check refuses all give the same message.
    const double value = parser.value(name).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || setting.Problem(value)) {
        // The message quotes the value as typed, before trimming.
        error = QStringLiteral("bad value for --%1: \"%2\" is not %3").arg(name, parser.value(name), RangeOf(setting));
        return false;
    }
    setting.set(view, value);
    return true;
}

} // namespace

QStringList CameraOptions()
{
    QStringList names;
    // --turn is left out because it is the option that switches the 3D view on, so it can never be
    // misplaced; --box and --top are added after the table's settings.
    for (const ViewSetting& setting : kViewSettings)
        if (setting.name != kTurn)
            names << OptionOf(setting);
    return names << kBox << kTop;
}

void DeclareViewOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("perspective"),
                      QStringLiteral("Map each face's image as a flat rectangle seen in perspective onto the "
                                     "face's outline, its far half narrower than its near half. The 3D view "
                                     "is always in perspective.")});
    for (const ViewSetting& setting : kViewSettings)
        parser.addOption({OptionOf(setting), HelpOf(setting),
                          setting.whole ? QStringLiteral("PERCENT") : setting.name == kTurn || setting.name == QLatin1String("tilt")
                                  ? QStringLiteral("DEG")
                                  : QStringLiteral("N")});
    parser.addOption({kBox,
                      QStringLiteral("Proportions of the 3D box, width:height:depth in any one unit (e.g. "
                                     "19:23:5); by default those of the front and spine images."),
                      QStringLiteral("W:H:D")});
    parser.addOption({kTop,
                      QStringLiteral("Image for the 3D box's top face (%1); by default the front image's top row "
                                     "is carried back over the edge.")
                          .arg(FormatNames()),
                      QStringLiteral("IMAGE")});
}

bool ReadViewOptions(const QCommandLineParser& parser, std::optional<View3DSettings>& view, QString& error)
{
    // A preset's view is kept as it is; --turn only creates a default view when there is none.
    if (parser.isSet(kTurn) && !view)
        view = View3DSettings{};
    if (!view) {
        // The error names the first camera option given, in the order CameraOptions lists them.
        for (const QString& name : CameraOptions())
            if (parser.isSet(name)) {
                error = QStringLiteral("--%1 is for the 3D view: give --turn as well").arg(name);
                return false;
            }
        return true;
    }
    // Only options actually given overwrite the preset's values.
    for (const ViewSetting& setting : kViewSettings)
        if (parser.isSet(OptionOf(setting)) && !ReadNumber(parser, setting, *view, error))
            return false;
    if (parser.isSet(kBox)) {
        // Text that does not parse gives no box; proportions that do parse can still be refused by
        // ProportionsProblem.
        view->box = ParseBoxProportions(parser.value(kBox));
        const QString bad = QStringLiteral("bad value for --box: \"%1\"").arg(parser.value(kBox));
        if (!view->box) {
            error = bad + QStringLiteral(" is not W:H:D with positive numbers");
            return false;
        }
        if (const auto problem = ProportionsProblem(*view->box)) {
            error = bad + QStringLiteral(" (%1)").arg(*problem);
            return false;
        }
    }
    if (parser.isSet(kTop))
        view->topImage = parser.value(kTop);
    return true;
}

bool PerspectiveOption(const QCommandLineParser& parser) { return parser.isSet(QStringLiteral("perspective")); }

} // namespace pakuma::cli
