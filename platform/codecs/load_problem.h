#pragma once

#include <QString>

namespace pakuma {

// Why a face image could not be loaded.
enum class LoadProblem {
    None,
    Missing,
    Unreadable,
    NotAnImage,
    Unsupported,
    TooLarge,
    DamagedBmp,
    DamagedJpeg,
    DamagedPng,
    DamagedGif,
    DamagedWebp,
    DamagedTiff,
    Fifo,           // not a regular file: reading it could wait for ever
    Device,
    NotRegularFile, // a socket and the like
    BadProfile,     // a colour profile that cannot be read or does not fit the pixels
};

// A short reason for people, e.g. "damaged JPEG data".
QString LoadProblemText(LoadProblem problem);

} // namespace pakuma
