#pragma once

#include "platform/files/safe_write.h"

#include <sys/types.h>

namespace pakuma {

// Overwrites the existing regular file at path with bytes without ever
// leaving a mixture of old and new: the new length is reserved first (a
// full disk refuses there, the file untouched), then the bytes are written,
// synced and the file cut to length. Should a write fail all the same
// (copy-on-write file systems need space to overwrite too), the old bytes
// are put back.
WriteResult WriteInPlace(const QString& path, QByteArrayView bytes);

// Why a file of this type cannot be written over; empty for a regular file.
QString NonRegularFileReason(mode_t mode);

} // namespace pakuma
