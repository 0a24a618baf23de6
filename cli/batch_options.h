#pragma once

#include <QCommandLineParser>
#include <QString>

#include <optional>

namespace pakuma::cli {

// --batch MANIFEST, --batch-glob PATTERN, --jobs N, --report FILE and
// --skip-existing.
void DeclareBatchOptions(QCommandLineParser& parser);

// Whether --batch or --batch-glob is given.
bool IsBatch(const QCommandLineParser& parser);

// The reason when --jobs, --report or --skip-existing is given without a
// batch; empty otherwise.
QString BatchOptionWithoutBatch(const QCommandLineParser& parser);

struct BatchSettings {
    QString manifestPath; // empty with --batch-glob
    QString pattern;      // empty with --batch
    QString reportPath;   // empty: no report
    int jobs = 1;
    bool skipExisting = false;
};

// Reads the batch options; nothing, with a one-line reason, for a bad --jobs
// or both --batch and --batch-glob.
std::optional<BatchSettings> ReadBatchSettings(const QCommandLineParser& parser, QString& error);

} // namespace pakuma::cli
