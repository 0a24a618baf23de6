#pragma once

#include "platform/codecs/png_encoder.h"

#include <QByteArrayView>
#include <QImage>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>

namespace pakuma {

enum class ImageFormat { Bmp, Jpeg, Png, Gif, Webp };

// One format a picture can be saved in (and a face read from), and all
// that the help, the messages, the dialogs and the option checks say of it.
struct ImageFormatInfo {
    ImageFormat format;
    const char* name;        // for people: "JPEG"
    const char* extensions;  // space-separated, the dialog's first: "jpg jpeg jpe jfif"
    const char* dialogLabel; // the file dialog's filter, its pattern added: "JPG - JPEG Files"
    bool holdsAlpha;         // --transparent and the transparent background write it
    bool hasQuality;         // --quality applies
    bool hasCompression;     // --png-compression applies
    // How a file of the format begins; a face's format is known by these
    // bytes, whatever its name. A '?' stands for any byte.
    std::array<std::string_view, 2> signatures;
};

inline constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "BMP", "bmp dib", "BMP - Windows Bitmap", false, false, false, {"BM"}},
    {ImageFormat::Jpeg, "JPEG", "jpg jpeg jpe jfif", "JPG - JPEG Files", false, true, false, {"\xFF\xD8\xFF"}},
    {ImageFormat::Png, "PNG", "png", "PNG - Portable Network Graphics", true, false, true, {"\x89PNG\r\n\x1A\n"}},
    {ImageFormat::Gif, "GIF", "gif", "GIF - Compuserve GIF", false, false, false, {"GIF87a", "GIF89a"}},
    {ImageFormat::Webp, "WebP", "webp", "WEBP - WebP Image", true, true, false, {"RIFF????WEBP"}},
};

const ImageFormatInfo& InfoOf(ImageFormat format);

// The encoder chosen by the extension after the file name's last dot, case
// ignored. Anything else has none.
std::optional<ImageFormat> FormatForPath(const QString& path);
// The format one of whose extensions is the name, case ignored: "png",
// "JPEG", "jpg".
std::optional<ImageFormat> FormatForName(const QString& name);

// The output name that means standard output.
inline bool IsStandardStream(const QString& path) { return path == QLatin1String("-"); }

// The format whose signature the bytes begin with. The longest signature
// is kSignatureBytes long.
std::optional<ImageFormat> FormatOfContent(QByteArrayView head);
inline constexpr int kSignatureBytes = 12;

// Which formats a list names.
enum class FormatTrait { Any, HoldsAlpha, HasQuality, HasCompression };

// "BMP, JPEG, PNG, GIF or WebP": the formats with the trait.
QString FormatNames(FormatTrait trait = FormatTrait::Any);
// "BMP, JPG, PNG, GIF or WEBP": each format by its dialog extension.
QString DialogNames();
// ".bmp, .dib, .jpg, .jpeg, .jpe, .jfif, .png, .gif or .webp".
QString ExtensionNames();
// The save dialog's filters, one per format: "BMP - Windows Bitmap (*.bmp)".
QStringList DialogFilters();
// The open dialog's, with every extension of a format:
// "JPG - JPEG Files (*.jpg *.jpeg *.jpe *.jfif)".
QStringList OpenDialogFilters();

// The codec's default JPEG quality.
inline constexpr int kDefaultJpegQuality = -1;

// Writes the image in the format to the device with the codec's defaults
// (GIF reduced to 256 colours), JPEG at the quality given (0 to 100), PNG
// compressed as asked.
bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device,
                 int jpegQuality = kDefaultJpegQuality, PngCompression png = PngCompression::Default);

} // namespace pakuma
