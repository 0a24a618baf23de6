#include "cli/batch_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>

namespace pakuma::cli {
namespace {

// One value as JSON text; null when absent.
QByteArray Json(const QJsonValue& value)
{
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

QJsonValue OrNull(bool present, const QJsonValue& value) { return present ? value : QJsonValue(QJsonValue::Null); }

// Written by hand rather than through QJsonObject, which sorts the keys: a
// reader sees the line first.
QByteArray Entry(const RowOutcome& row)
{
    const bool written = row.error.isEmpty();
    return "  {\"line\": " + Json(row.line) + ", \"output\": " + Json(OrNull(!row.output.isEmpty(), row.output))
        + ", \"width\": " + Json(OrNull(written, row.size.width()))
        + ", \"height\": " + Json(OrNull(written, row.size.height()))
        + ", \"milliseconds\": " + Json(std::round(row.milliseconds * 10) / 10)
        + ", \"error\": " + Json(OrNull(!written, row.error)) + "}";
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
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(ReportJson(rows)) >= 0 && file.flush() && file.commit())
        return true;
    error = QStringLiteral("cannot write the report %1: %2").arg(path, file.errorString());
    file.cancelWriting();
    return false;
}

} // namespace pakuma::cli
