#pragma once

#include "platform/codecs/load_problem.h"

#include <QString>

class QFile;

namespace pakuma {

// Opens a face image's file for reading, refusing at once what is not a
// regular file: a FIFO or a device would hold the reader until some other
// program writes, perhaps for ever. The check is made on the file opened,
// so a name swapped for a FIFO meanwhile cannot slip past it.
LoadProblem OpenFaceFile(const QString& path, QFile& file);

} // namespace pakuma
