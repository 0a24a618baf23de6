/*
 * Encodes a preset's 3D view as key/value pairs for its INI section and decodes them back.
 * FormatPresetView emits the view marker, one number per kViewSettings entry, then the optional
 * box proportions and top-image path. ParsePresetView reads through a caller-supplied lookup, so
 * it does not depend on the INI classes. Numbers round-trip through the shortest to_chars form,
 * and paths through percent-encoding of their file-name bytes.
 */
#include "presets/preset_view.h"

#include "platform/files/file_name.h"

#include <QByteArray>
#include <QFile>

#include <charconv>
#include <cmath>

namespace pakuma {
namespace {

const std::string k3D = "3d";
const std::string kBoxKey = "box";
const std::string kTopKey = "top";

// The shortest text that reads back as the same number.
std::string Number(double value)
{
    // 32 characters exceed the longest shortest-form double, such as -1.2345678901234567e-308 at
    // 24 characters, so to_chars has room.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::optional<double> ReadNumber(const std::string& text)
{
    const QString trimmed = QString::fromStdString(text).trimmed();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// Bytes a preset line cannot carry as they are: "[" makes a line a header,
// line breaks end it, the reader trims spaces at its ends, and "%" starts
// an escape. Every other byte, also beyond ASCII, stays as it is, so that
// a path reads as written.
QByteArray KeptBytes()
{
    QByteArray kept = " /-._~:!$&'()*+,;=@{}^`|<>\"?#\\";
    // Bytes from 0x80 up are appended, so non-ASCII path bytes are kept raw rather than escaped.
    for (int b = 0x80; b <= 0xFF; ++b)
        kept.append(static_cast<char>(b));
    return kept;
}

std::string EncodePath(const QString& path)
{
    QByteArray text = FileNameBytes(path).toPercentEncoding(KeptBytes());
    // A space is kept inside a path but would be lost at either end when the reader trims. Only
    // the end spaces become %20: " a b " becomes "%20a b%20".
    if (text.startsWith(' '))
        text.replace(0, 1, "%20");
    if (text.endsWith(' '))
        text.replace(text.size() - 1, 1, "%20");
    return text.toStdString();
}

QString DecodePath(const std::string& text)
{
    // Each %XX turns back into its byte; bytes written raw pass through unchanged.
    return FileNameFromBytes(QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)));
}

QString CannotRead(const std::string& key, const std::string& text, const char* expected)
{
    return QStringLiteral("%1: \"%2\" is not %3")
        .arg(QString::fromStdString(key), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
             QLatin1String(expected));
}

} // namespace

std::vector<std::pair<std::string, std::string>> FormatPresetView(const std::optional<View3DSettings>& view)
{
    std::vector<std::pair<std::string, std::string>> keys;
    if (!view)
        return keys;
    // The marker is what ParsePresetView checks first; without it the other keys are never read.
    keys.emplace_back(kViewKey, k3D);
    for (const ViewSetting& setting : kViewSettings)
        keys.emplace_back(setting.name, Number(setting.get(*view)));
    if (view->box)
        keys.emplace_back(kBoxKey, Number(view->box->width) + ':' + Number(view->box->height) + ':'
                                       + Number(view->box->depth));
    if (!view->topImage.isEmpty())
        keys.emplace_back(kTopKey, EncodePath(view->topImage));
    return keys;
}

PresetView ParsePresetView(const PresetValue& value)
{
    PresetView result;
    const std::optional<std::string> marker = value(kViewKey);
    // Any marker other than "3d", ignoring case and surrounding spaces, leaves the classic view
    // with no problem set.
    if (!marker || QString::fromStdString(*marker).trimmed().compare(QLatin1String("3d"), Qt::CaseInsensitive) != 0)
        return result;
    View3DSettings view;
    // Records the first problem and returns with view3d still empty, so one bad value turns the
    // whole 3D view off.
    const auto fail = [&](const QString& problem) {
        result.problem = problem;
        return result;
    };
    for (const ViewSetting& setting : kViewSettings) {
        const std::optional<std::string> text = value(setting.name);
        // A missing key keeps that setting's value from a default View3DSettings.
        if (!text)
            continue;
        const std::optional<double> number = ReadNumber(*text);
        if (!number)
            return fail(CannotRead(setting.name, *text, "a number"));
        if (const auto problem = setting.Problem(*number))
            return fail(*problem);
        setting.set(view, *number);
    }
    if (const std::optional<std::string> box = value(kBoxKey)) {
        view.box = ParseBoxProportions(QString::fromStdString(*box));
        if (!view.box)
            return fail(CannotRead(kBoxKey, *box, "W:H:D with positive numbers"));
        if (const auto problem = ProportionsProblem(*view.box))
            return fail(*problem);
    }
    // The decoded path is not checked here.
    if (const std::optional<std::string> top = value(kTopKey))
        view.topImage = DecodePath(*top);
    result.view3d = view;
    return result;
}

} // namespace pakuma
