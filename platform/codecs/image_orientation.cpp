#include "platform/codecs/load_steps.h"

#include "platform/codecs/image_loader.h"
#include "platform/files/face_file.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

namespace pakuma {
namespace {

// The orientation as Qt's reader reports it from the file's header alone:
// mirror and flip first, in place, then a quarter turn clockwise, the one
// copy the loader has made room for.
QImage TurnedUpright(QImage image, QImageIOHandler::Transformations t)
{
    image = std::move(image).mirrored(t.testFlag(QImageIOHandler::TransformationMirror),
                                      t.testFlag(QImageIOHandler::TransformationFlip));
    if (t.testFlag(QImageIOHandler::TransformationRotate90))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

} // namespace

Image LoadUpright(const QString& path, QSize leastSize)
{
    QFile file;
    if (const LoadProblem p = OpenFaceFile(path, file); p != LoadProblem::None)
        return Image(p);
    const QImageIOHandler::Transformations t = QImageReader(&file).transformation();
    const bool turned = t.testFlag(QImageIOHandler::TransformationRotate90);
    Image image = LoadImage(path, {.leastSize = turned ? leastSize.transposed() : leastSize, .spareCopies = turned ? 1 : 0});
    if (t == QImageIOHandler::TransformationNone || image.IsEmpty())
        return image;
    return Image(TurnedUpright(std::move(image).Take(), t));
}

} // namespace pakuma
