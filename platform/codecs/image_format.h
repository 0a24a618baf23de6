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

enum class ImageFormat { Bmp, Jpeg, Png, Gif, Webp, Tiff };

// One format a face can be read from (and, most of them, a picture saved
// in), and all that the help, the messages, the dialogs and the option
// checks say of it.
struct ImageFormatInfo {
    ImageFormat format;
    const char* name;        // for people: "JPEG"
    const char* extensions;  // space-separated, the dialog's first: "jpg jpeg jpe jfif"
    const char* dialogLabel; // the file dialog's filter, its pattern added: "JPG - JPEG Files"
    bool holdsAlpha;         // --transparent and the transparent background write it
    bool hasQuality;         // --quality applies
    bool hasCompression;     // --png-compression applies
    bool written;            // a box picture can be saved in it
    // How a file of the format begins; a face's format is known by these
    // bytes, whatever its name. A '?' stands for any byte.
    std::array<std::string_view, 4> signatures;
};

inline constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "BMP", "bmp dib", QT_TRANSLATE_NOOP("ImageFormat", "BMP - Windows Bitmap"), false, false, false, true, {"BM"}},
    {ImageFormat::Jpeg, "JPEG", "jpg jpeg jpe jfif", QT_TRANSLATE_NOOP("ImageFormat", "JPG - JPEG Files"), false, true, false, true, {"\xFF\xD8\xFF"}},
    {ImageFormat::Png, "PNG", "png", QT_TRANSLATE_NOOP("ImageFormat", "PNG - Portable Network Graphics"), true, false, true, true,
     {"\x89PNG\r\n\x1A\n"}},
    {ImageFormat::Gif, "GIF", "gif", QT_TRANSLATE_NOOP("ImageFormat", "GIF - Compuserve GIF"), false, false, false, true, {"GIF87a", "GIF89a"}},
    {ImageFormat::Webp, "WebP", "webp", QT_TRANSLATE_NOOP("ImageFormat", "WEBP - WebP Image"), true, true, false, true, {"RIFF????WEBP"}},
    // Faces only; classic and BigTIFF, either byte order.
    {ImageFormat::Tiff, "TIFF", "tif tiff", QT_TRANSLATE_NOOP("ImageFormat", "TIF - Tagged Image File Format"), false, false, false, false,
     {std::string_view("II*\0", 4), std::string_view("MM\0*", 4), std::string_view("II+\0", 4),
      std::string_view("MM\0+", 4)}},
};

const ImageFormatInfo& InfoOf(ImageFormat format);

// The encoder chosen by the extension after the file name's last dot, case
// ignored. Anything else, and a format faces are only read from, has none.
std::optional<ImageFormat> FormatForPath(const QString& path);
// The written format one of whose extensions is the name, case ignored:
// "png", "JPEG", "jpg".
std::optional<ImageFormat> FormatForName(const QString& name);

// The output name that means standard output.
inline bool IsStandardStream(const QString& path) { return path == QLatin1String("-"); }

// The format whose signature the bytes begin with. The longest signature
// is kSignatureBytes long.
std::optional<ImageFormat> FormatOfContent(QByteArrayView head);
inline constexpr int kSignatureBytes = 12;

// Which formats a list names.
enum class FormatTrait { Any, Written, HoldsAlpha, HasQuality, HasCompression };

// "BMP, JPEG, PNG, GIF, WebP or TIFF": the formats with the trait; Any
// are those a face may be.
QString FormatNames(FormatTrait trait = FormatTrait::Any);
// "BMP, JPG, PNG, GIF, WEBP or TIF": each face format by its dialog extension.
QString DialogNames();
// ".bmp, .dib, .jpg, .jpeg, .jpe, .jfif, .png, .gif or .webp": the
// extensions a picture can be saved under.
QString ExtensionNames();
// The save dialog's filters, one per written format: QT_TRANSLATE_NOOP("ImageFormat", "BMP - Windows Bitmap (*.bmp)").
QStringList DialogFilters();
// The open dialog's, with every extension of a format:
// QT_TRANSLATE_NOOP("ImageFormat", "JPG - JPEG Files (*.jpg *.jpeg *.jpe *.jfif)").
QStringList OpenDialogFilters();

// The codec's default JPEG quality.
inline constexpr int kDefaultJpegQuality = -1;

// Writes the image in the format to the device with the codec's defaults
// (GIF reduced to 256 colours), JPEG at the quality given (0 to 100), PNG
// compressed as asked.
bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device,
                 int jpegQuality = kDefaultJpegQuality, PngCompression png = PngCompression::Default);

} // namespace pakuma
