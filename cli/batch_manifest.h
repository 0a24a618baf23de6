#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <QFile>
#include <QStringDecoder>

#include <memory>
#include <optional>
#include <vector>

namespace pakuma::cli {

// One manifest row as the argument list of a single run (program name
// first), or the reason its cells cannot make one.
struct ManifestRow {
    int line = 0;
    QStringList arguments;
    QString error;
};

class CsvStream;
struct Column;
struct GivenOption;

// Reads a CSV manifest a row at a time, in memory that does not grow with
// its rows, and turns each row into arguments: the options of `commandLine`
// (the batch's own left out) unless a cell gives the same option, then one
// option per non-empty cell. Relative paths in cells are taken from the
// manifest's folder. A cell holding a NUL, or a path the file system would
// read as another name, makes a bad row.
class ManifestReader {
public:
    ManifestReader(const QString& path, const QCommandLineParser& commandLine);
    ~ManifestReader();

    // Opens the file and reads its header; false, with a reason, when the
    // file or its header cannot be used at all.
    bool Open(QString& error);

    // The next row; nothing at the end or where reading had to stop, which
    // Error() then says ("LINE: reason" or the file's own failure).
    std::optional<ManifestRow> Next();
    const QString& Error() const { return m_error; }

private:
    bool ReadMore(QString& more);

    QString m_path;
    const QCommandLineParser& m_commandLine;
    QFile m_file;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    std::unique_ptr<CsvStream> m_csv;
    std::vector<Column> m_columns;
    std::vector<GivenOption> m_given;
    QString m_folder;
    QString m_error;
};

// Reads a whole CSV manifest, as ManifestReader does, into rows: the options of
// `commandLine` (the batch's own left out) unless a cell gives the same
// option, then one option per non-empty cell. Relative paths in cells are
// taken from the manifest's folder. Nothing, with a reason, when the file or
// its header cannot be used at all.
std::optional<std::vector<ManifestRow>> ReadManifest(const QString& path, const QCommandLineParser& commandLine,
                                                     QString& error);

// The options of the batch's command line that every row starts from, as
// arguments (program name first), the batch's own left out.
QStringList SharedArguments(const QCommandLineParser& commandLine);

// The first option of the command line that runs a command of its own
// (--list-presets, --save-preset, ...) rather than a render; empty if none.
QString CommandBesideBatch(const QCommandLineParser& commandLine);

// Whether the two names are the same option of pakuma-render.
bool SameOption(const QString& a, const QString& b);

} // namespace pakuma::cli
