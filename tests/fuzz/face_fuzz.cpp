// Feeds arbitrary bytes, stored as a file, to the face loader: JPEG, PNG,
// GIF and BMP are told apart by their content. Any crash, hang, sanitizer
// report or a loaded face whose size does not match its pixels is a fault.
#include "platform/codecs/image_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QString& ScratchFile()
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/pakuma-face-fuzz-%1.img").arg(QCoreApplication::applicationPid());
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(ScratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    const pakuma::Image face = pakuma::LoadImage(ScratchFile());
    QFile::remove(ScratchFile());
    if (face.IsEmpty() == (face.Problem() == pakuma::LoadProblem::None))
        std::abort(); // an empty face must say why, a loaded one must not
    if (!face.IsEmpty()) {
        // Touch the last pixel: the rows must be all there.
        volatile std::uint32_t last = face.Row(face.Height() - 1)[face.Width() - 1];
        (void)last;
    }
    return 0;
}
