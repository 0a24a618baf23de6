#pragma once

#include "platform/png_encoder.h"

#include <QImage>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace pakuma {

enum class ImageFormat { Bmp, Jpeg, Png, Gif };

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
};

inline constexpr ImageFormatInfo kImageFormats[] = {
    {ImageFormat::Bmp, "BMP", "bmp dib", "BMP - Windows Bitmap", false, false, false},
    {ImageFormat::Jpeg, "JPEG", "jpg jpeg jpe jfif", "JPG - JPEG Files", false, true, false},
    {ImageFormat::Png, "PNG", "png", "PNG - Portable Network Graphics", true, false, true},
    {ImageFormat::Gif, "GIF", "gif", "GIF - Compuserve GIF", false, false, false},
};

const ImageFormatInfo& InfoOf(ImageFormat format);

// The encoder chosen by the extension after the file name's last dot, case
// ignored. Anything else has none.
std::optional<ImageFormat> FormatForPath(const QString& path);

// Which formats a list names.
enum class FormatTrait { Any, HoldsAlpha, HasQuality, HasCompression };

// "BMP, JPEG, PNG or GIF": the formats with the trait.
QString FormatNames(FormatTrait trait = FormatTrait::Any);
// "BMP, JPG, PNG or GIF": each format by its dialog extension.
QString DialogNames();
// ".bmp, .dib, .jpg, .jpeg, .jpe, .jfif, .png or .gif".
QString ExtensionNames();
// The file dialog's filters, one per format: "BMP - Windows Bitmap (*.bmp)".
QStringList DialogFilters();
// Whether the name ends in a format's dialog extension, case ignored, with
// or without a dot before it.
bool EndsInDialogExtension(const QString& name);

// The codec's default JPEG quality.
inline constexpr int kDefaultJpegQuality = -1;

// Writes the image in the format to the device with the codec's defaults
// (GIF reduced to 256 colours), JPEG at the quality given (0 to 100), PNG
// compressed as asked.
bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device,
                 int jpegQuality = kDefaultJpegQuality, PngCompression png = PngCompression::Default);

} // namespace pakuma
