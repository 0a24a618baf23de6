#pragma once

#include "cli/batch_manifest.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pakuma::cli {

// The rows of --batch-glob: one per file the pattern matches (folders left
// out), in byte order of the names so that every locale renders and reports
// them alike. Each row is the batch's command line with the file as --right
// and --output's {name} and {dir} filled in from it; row N is the Nth file.
class GlobRows : public RowSource {
public:
    GlobRows(const QString& pattern, const QCommandLineParser& commandLine);

    // Expands the pattern; false, with a reason, when nothing matches or the
    // folders cannot be read.
    bool Open(QString& error);

    std::optional<ManifestRow> Next() override;
    const QString& Error() const override { return m_error; }
    QString Where(int line) const override;

    // The output template filled in for one front.
    static QString OutputFor(const QString& outputTemplate, const QString& front);

private:
    QString m_pattern;
    QString m_output;
    QStringList m_shared;
    std::vector<QByteArray> m_files;
    std::size_t m_next = 0;
    QString m_error;
};

} // namespace pakuma::cli
