#pragma once

#include "cli/render_request.h"

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace pakuma::cli {

// Declares every option of pakuma-render. A batch row's arguments are parsed
// with these same declarations, so an option declared here (or in the
// functions this calls) is a manifest column too.
void DeclareCommandLine(QCommandLineParser& parser);

// What a single run does with its parsed options before rendering; a batch
// row goes through it as well. Nothing, with a one-line reason, on an error.
std::optional<RenderRequest> PrepareRequest(const QCommandLineParser& parser, QString& error);

} // namespace pakuma::cli
