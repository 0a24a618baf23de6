#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace pakuma::cli {

// What became of one manifest row.
struct RowOutcome {
    int line = 0;
    QString output;       // empty when the row never named one
    QSize size;           // the picture's, once written
    double milliseconds = 0;
    QString error;        // empty when the picture was written
    QStringList messages; // every line the row reported, warnings too
    bool finished = false; // written, failed or skipped; not when abandoned or never started
    bool skipped = false;  // its output was there already (--skip-existing)
};

// The report: a JSON list of the finished rows in manifest order, each with
// line, output, width, height, milliseconds, error (null unless failed) and
// status ("written", "failed" or "skipped").
QByteArray ReportJson(const std::vector<RowOutcome>& rows);

// Writes the report whole or not at all; false with a reason on failure.
bool WriteReport(const QString& path, const std::vector<RowOutcome>& rows, QString& error);

// The report of a batch as it runs: every finished row is in the file at
// once, in manifest order, and the file is always a whole JSON list (each
// change is one write that only lengthens it), so whatever ends the process
// leaves a report of every row finished before.
class ReportFile {
public:
    ReportFile() = default;
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Replaces the file at path with an empty list; false with a reason.
    bool Create(const QString& path, QString& error);
    bool IsOpen() const { return m_fd >= 0; }

    // Adds the row at its place by line; false with a reason on failure.
    bool Add(const RowOutcome& row, QString& error);

    // No row before this line is still to come: the entries before it stay
    // where they are and are no longer held.
    void Settle(int firstOpenLine);

private:
    bool Rewrite(QString& error);

    QString m_path;
    int m_fd = -1;
    qint64 m_settledEnd = 1; // after "["
    bool m_anySettled = false;
    std::map<int, QByteArray> m_open; // entries after m_settledEnd, by line
};

} // namespace pakuma::cli
