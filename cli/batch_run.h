#pragma once

#include <QCommandLineParser>
#include <QTextStream>

namespace pakuma::cli {

// Renders every row of the manifest named by --batch, or one row per file
// that --batch-glob matches, on --jobs threads, and writes the --report. Returns 0 when every row was written, 1 when some
// failed, 2 when the manifest or the command line cannot be used. On SIGINT
// or SIGTERM it stops, keeps what is finished, writes the report and ends
// by that signal.
int RunBatch(const QCommandLineParser& parser, QTextStream& err);

} // namespace pakuma::cli
