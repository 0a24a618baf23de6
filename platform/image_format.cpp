#include "platform/image_format.h"

#include "platform/gif_encoder.h"

#include <QFileInfo>
#include <QImageWriter>

namespace pakuma {

std::optional<ImageFormat> FormatForPath(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    const QString ext = name.mid(dot + 1).toLower();
    if (ext == u"bmp" || ext == u"dib")
        return ImageFormat::Bmp;
    if (ext == u"jpg" || ext == u"jpeg" || ext == u"jpe" || ext == u"jfif")
        return ImageFormat::Jpeg;
    if (ext == u"png")
        return ImageFormat::Png;
    if (ext == u"gif")
        return ImageFormat::Gif;
    return std::nullopt;
}

namespace {

// 96 dots per inch, what Qt gives a picture made on a common screen.
constexpr int kDotsPerMeter = 3780;

// The picture stating kDotsPerMeter: Qt fills the density in from the
// screen a picture is made on, or from none in the command-line tool, and
// the window must write the command line's bytes. A view of the same
// pixels, so that nothing is copied.
QImage WithFixedDensity(const QImage& image)
{
    if (image.dotsPerMeterX() == kDotsPerMeter && image.dotsPerMeterY() == kDotsPerMeter)
        return image;
    QImage view(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    view.setColorTable(image.colorTable());
    view.setDotsPerMeterX(kDotsPerMeter);
    view.setDotsPerMeterY(kDotsPerMeter);
    return view;
}

} // namespace

bool EncodeImage(const QImage& image, ImageFormat format, QIODevice& device, int jpegQuality)
{
    if (image.isNull())
        return false;
    if (format == ImageFormat::Gif)
        return EncodeGif(image, device);
    const char* name = format == ImageFormat::Bmp ? "bmp" : format == ImageFormat::Jpeg ? "jpeg" : "png";
    QImageWriter writer(&device, name);
    if (format == ImageFormat::Jpeg)
        writer.setQuality(jpegQuality);
    return writer.write(WithFixedDensity(image));
}

} // namespace pakuma
