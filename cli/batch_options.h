#pragma once

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace pakuma::cli {

// --batch MANIFEST, --jobs N and --report FILE.
void DeclareBatchOptions(QCommandLineParser& parser);

// The reason when --jobs or --report is given without --batch; empty otherwise.
QString BatchOptionWithoutBatch(const QCommandLineParser& parser);

struct BatchSettings {
    QString manifestPath;
    QString reportPath; // empty: no report
    int jobs = 1;
};

// Reads the batch options; nothing, with a one-line reason, for a bad --jobs.
std::optional<BatchSettings> ReadBatchSettings(const QCommandLineParser& parser, QString& error);

} // namespace pakuma::cli
