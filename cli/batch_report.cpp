/*
 * Turns row outcomes into a JSON list, written whole through ReplacingFile or grown in place by
 * ReportFile. ReportFile holds not-yet-settled entries in a map by line, and each Add rewrites
 * everything from m_settledEnd with one pwrite. Settle moves m_settledEnd past the entries that no
 * earlier row can still precede, so later writes only replace the tail.
 */
#include "cli/batch_report.h"

#include "platform/files/file_name.h"
#include "platform/files/replacing_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace pakuma::cli {
namespace {

// One value as JSON text; null when absent.
QByteArray Json(const QJsonValue& value)
{
    // QJsonDocument writes only arrays and objects, so the value is wrapped in a one-element array
    // and the brackets cut off: "a" becomes ["a"], then "a".
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

QJsonValue OrNull(bool present, const QJsonValue& value) { return present ? value : QJsonValue(QJsonValue::Null); }

// Written by hand rather than through QJsonObject, which sorts the keys: a
// reader sees the line first.
QByteArray Entry(const RowOutcome& row)
{
    const bool failed = !row.error.isEmpty();
    const bool written = !failed && !row.skipped;
    // An error outranks skipped, so a failed row is never reported as skipped.
    const QString status = failed ? QStringLiteral("failed") : written ? QStringLiteral("written") : QStringLiteral("skipped");
    // Milliseconds are rounded to one decimal: 12.34 becomes 12.3.
    return "  {\"line\": " + Json(row.line) + ", \"output\": " + Json(OrNull(!row.output.isEmpty(), row.output))
        + ", \"width\": " + Json(OrNull(written, row.size.width()))
        + ", \"height\": " + Json(OrNull(written, row.size.height()))
        + ", \"milliseconds\": " + Json(std::round(row.milliseconds * 10) / 10)
        + ", \"error\": " + Json(OrNull(failed, row.error)) + ", \"status\": " + Json(status) + "}";
}

} // namespace

QByteArray ReportJson(const std::vector<RowOutcome>& rows)
{
    QByteArrayList entries;
    for (const RowOutcome& row : rows) {
        if (row.finished)
            entries << Entry(row);
    }
    return entries.isEmpty() ? QByteArray("[]\n") : "[\n" + entries.join(",\n") + "\n]\n";
}

bool WriteReport(const QString& path, const std::vector<RowOutcome>& rows, QString& error)
{
    ReplacingFile file(path);
    if (file.Open() && file.Device().write(ReportJson(rows)) >= 0 && file.Commit())
        return true;
    error = QStringLiteral("cannot write the report %1: %2")
                .arg(path, file.ErrorString().isEmpty() ? file.Device().errorString() : file.ErrorString());
    file.Cancel();
    return false;
}

ReportFile::~ReportFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReportFile::Create(const QString& path, QString& error)
{
    m_path = path;
    ReplacingFile file(path);
    // The empty list is written atomically first, so a file exists even before any row finishes.
    if (file.Open() && file.Device().write("[]\n") == 3 && file.Commit()) {
        // Opened again without truncation, so pwrite can overwrite the tail at fixed offsets.
        m_fd = ::open(FileNameBytes(path).constData(), O_WRONLY | O_CLOEXEC);
        if (m_fd >= 0)
            return true;
        error = QStringLiteral("cannot write the report %1: %2").arg(path, qt_error_string(errno));
        return false;
    }
    error = QStringLiteral("cannot write the report %1: %2")
                .arg(path, file.ErrorString().isEmpty() ? file.Device().errorString() : file.ErrorString());
    file.Cancel();
    return false;
}

bool ReportFile::Add(const RowOutcome& row, QString& error)
{
    if (!row.finished || m_fd < 0)
        return true;
    m_open[row.line] = Entry(row);
    return Rewrite(error);
}

void ReportFile::Settle(int firstOpenLine)
{
    // Each settled entry moves the offset by its length plus "\n" when first or ",\n" after; from
    // 1, a 40-byte entry gives 42 and a 30-byte one then gives 74.
    while (!m_open.empty() && m_open.begin()->first < firstOpenLine) {
        m_settledEnd += (m_anySettled ? 2 : 1) + m_open.begin()->second.size();
        m_anySettled = true;
        m_open.erase(m_open.begin());
    }
}

bool ReportFile::Rewrite(QString& error)
{
    // Entries start on a new line and are separated by commas; the tail
    // from the first entry that may still move is written in one go.
    QByteArray tail;
    bool first = !m_anySettled;
    for (const auto& [line, entry] : m_open) {
        tail += (first ? "\n" : ",\n") + entry;
        first = false;
    }
    // With no entries at all this leaves "[]\n", the same as Create wrote.
    tail += (m_anySettled || !m_open.empty()) ? "\n]\n" : "]\n";
    const ssize_t written = ::pwrite(m_fd, tail.constData(), static_cast<std::size_t>(tail.size()), m_settledEnd);
    // A short write is reported as a full disk, a failed one by errno.
    if (written == tail.size())
        return true;
    error = QStringLiteral("cannot write the report %1: %2")
                .arg(m_path, written < 0 ? qt_error_string(errno) : QStringLiteral("the disk is full"));
    return false;
}

} // namespace pakuma::cli
