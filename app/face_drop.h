#pragma once

#include <QStringList>

class QMimeData;

namespace pakuma {

// The local files a drag carries, in order; empty when it carries anything
// else (text, remote addresses), which the window does not take.
QStringList DroppedFiles(const QMimeData* data);

} // namespace pakuma
