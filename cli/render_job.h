#pragma once

#include "cli/render_options.h"

#include <QTextStream>

namespace pakuma::cli {

// Renders the request and writes the box picture. Messages and the reason
// for a failure go to err; returns the process exit status. A failed run
// writes nothing.
int RunRender(const RenderRequest& request, QTextStream& err);

} // namespace pakuma::cli
