#pragma once

#include "cli/render_request.h"

#include <QString>
#include <QTemporaryDir>

namespace pakuma::cli {

// A face named "-" is read from standard input into a file in `folder`,
// which the render then reads as it reads any other face. At most one face
// may come from there. Empty when all is well, otherwise the reason.
QString TakeFaceFromStandardInput(RenderRequest& request, const QTemporaryDir& folder);

} // namespace pakuma::cli
