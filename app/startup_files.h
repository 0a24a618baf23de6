#pragma once

#include <QStringList>

namespace pakuma {

// The face images named on the command line, as absolute paths: one file
// is the front, two are the spine and the front. Arguments after "--" are
// files whatever they look like; other arguments that start with "-", and
// files past the second, are reported on standard error and left out.
QStringList StartupFaceFiles(const QStringList& arguments);

} // namespace pakuma
