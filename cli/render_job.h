#pragma once

#include "cli/render_request.h"

#include "platform/codecs/image.h"

#include <QSize>
#include <QTextStream>

#include <functional>

namespace pakuma::cli {

// What a batch row changes about a render: where face images come from, and
// whether to go on, asked between the steps. The picture's size comes back.
struct RenderHooks {
    std::function<Image(const QString& path, QSize least)> loadFace; // least as LoadOptions::leastSize
    std::function<bool()> keepGoing;
    // Asked once the picture is ready: false abandons the row; after true
    // the file is written whatever keepGoing says, never cut off.
    std::function<bool()> mayWrite;
    QSize pictureSize; // set once the picture is rendered
};

// RunRender's status when keepGoing said stop: nothing was written.
inline constexpr int kRenderAbandoned = -1;

// Renders the request and writes the box picture. Messages and the reason
// for a failure go to err; returns the process exit status. A failed run
// writes nothing.
int RunRender(const RenderRequest& request, QTextStream& err, RenderHooks* hooks = nullptr);

} // namespace pakuma::cli
