/*
 * Turns a LoadProblem into a short reason for people, translated under the shared context
 * "LoadProblem". Every enumerator has its own text except None, which gives an empty string, so an
 * empty result also means no problem.
 */
#include "platform/codecs/load_problem.h"

#include <QCoreApplication>

namespace pakuma {

QString LoadProblemText(LoadProblem problem)
{
    // The switch has no default, so a compiler can warn when an enumerator is added without a text
    // here.
    switch (problem) {
    case LoadProblem::None:
        return {};
    case LoadProblem::Missing:
        // With no translator installed, QCoreApplication::translate returns the English source
        // text unchanged.
        return QCoreApplication::translate("LoadProblem", "file missing");
    case LoadProblem::Fifo:
        return QCoreApplication::translate("LoadProblem", "a FIFO, not a regular file");
    case LoadProblem::Device:
        return QCoreApplication::translate("LoadProblem", "a device, not a regular file");
    case LoadProblem::NotRegularFile:
        return QCoreApplication::translate("LoadProblem", "not a regular file");
    case LoadProblem::Unreadable:
        return QCoreApplication::translate("LoadProblem", "cannot be read");
    case LoadProblem::NotAnImage:
        return QCoreApplication::translate("LoadProblem", "not an image");
    case LoadProblem::Unsupported:
        return QCoreApplication::translate("LoadProblem", "unsupported format");
    case LoadProblem::TooLarge:
        return QCoreApplication::translate("LoadProblem", "larger than the memory limit");
    case LoadProblem::DamagedBmp:
        return QCoreApplication::translate("LoadProblem", "damaged BMP data");
    case LoadProblem::DamagedJpeg:
        return QCoreApplication::translate("LoadProblem", "damaged JPEG data");
    case LoadProblem::DamagedPng:
        return QCoreApplication::translate("LoadProblem", "damaged PNG data");
    case LoadProblem::DamagedGif:
        return QCoreApplication::translate("LoadProblem", "damaged GIF data");
    case LoadProblem::DamagedWebp:
        return QCoreApplication::translate("LoadProblem", "damaged WebP data");
    case LoadProblem::DamagedTiff:
        return QCoreApplication::translate("LoadProblem", "damaged TIFF data");
    case LoadProblem::BadProfile:
        return QCoreApplication::translate("LoadProblem", "damaged colour profile");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it reads
    // as empty, like None.
    return {};
}

} // namespace pakuma
