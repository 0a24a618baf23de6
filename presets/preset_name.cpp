/*
 * Converts preset names between the bytes stored in the file and the text the user sees or types,
 * and checks a typed name before it becomes a section header.
 */
#include "presets/preset_name.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace pakuma {

QString DisplayName(const std::string& name)
{
    const QByteArrayView bytes(name.data(), static_cast<qsizetype>(name.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    // Any invalid UTF-8 sends the whole name to Latin-1, which maps every byte to one character,
    // so nothing is dropped.
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

std::string NameBytes(const QString& typed)
{
    const QByteArray bytes = typed.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString PresetNameProblem(const std::string& name)
{
    if (name.find_first_not_of(" \t") == std::string::npos)
        return QCoreApplication::translate("Presets", "A preset name can't be empty!");
    if (name.find_first_of("]=\r\n") != std::string::npos)
        return QCoreApplication::translate("Presets", "A preset name can't contain \"]\", \"=\" or a line break!");
    return {};
}

} // namespace pakuma
