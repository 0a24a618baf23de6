#include "platform/image_orientation.h"

#include "platform/image_loader.h"

#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

namespace pakuma {
namespace {

// The orientation as Qt's reader reports it from the file's header alone:
// mirror and flip first, then a quarter turn clockwise.
QImage TurnedUpright(const QImage& stored, QImageIOHandler::Transformations t)
{
    QImage image = stored.mirrored(t.testFlag(QImageIOHandler::TransformationMirror),
                                   t.testFlag(QImageIOHandler::TransformationFlip));
    if (t.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

Image LoadOrientedImage(const QString& path, Orientation orientation)
{
    Image image = LoadImageFile(path);
    if (orientation == Orientation::AsStored || image.IsEmpty())
        return image;
    QImageReader reader(path);
    const QImageIOHandler::Transformations t = reader.transformation();
    if (t == QImageIOHandler::TransformationNone)
        return image;
    return Image(TurnedUpright(image.ToQImage(), t));
}

} // namespace pakuma
