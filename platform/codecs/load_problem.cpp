#include "platform/codecs/load_problem.h"

namespace pakuma {

QString LoadProblemText(LoadProblem problem)
{
    switch (problem) {
    case LoadProblem::None:
        return {};
    case LoadProblem::Missing:
        return QStringLiteral("file missing");
    case LoadProblem::Fifo:
        return QStringLiteral("a FIFO, not a regular file");
    case LoadProblem::Device:
        return QStringLiteral("a device, not a regular file");
    case LoadProblem::NotRegularFile:
        return QStringLiteral("not a regular file");
    case LoadProblem::Unreadable:
        return QStringLiteral("cannot be read");
    case LoadProblem::NotAnImage:
        return QStringLiteral("not an image");
    case LoadProblem::Unsupported:
        return QStringLiteral("unsupported format");
    case LoadProblem::TooLarge:
        return QStringLiteral("larger than the memory limit");
    case LoadProblem::DamagedBmp:
        return QStringLiteral("damaged BMP data");
    case LoadProblem::DamagedJpeg:
        return QStringLiteral("damaged JPEG data");
    case LoadProblem::DamagedPng:
        return QStringLiteral("damaged PNG data");
    case LoadProblem::DamagedGif:
        return QStringLiteral("damaged GIF data");
    case LoadProblem::DamagedWebp:
        return QStringLiteral("damaged WebP data");
    case LoadProblem::DamagedTiff:
        return QStringLiteral("damaged TIFF data");
    case LoadProblem::BadProfile:
        return QStringLiteral("damaged colour profile");
    }
    return {};
}

} // namespace pakuma
