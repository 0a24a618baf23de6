#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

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
    bool finished = false; // written or failed; not when abandoned or never started
};

// The report: a JSON list of the finished rows in manifest order, each with
// line, output, width, height, milliseconds and error (null when written).
QByteArray ReportJson(const std::vector<RowOutcome>& rows);

// Writes the report whole or not at all; false with a reason on failure.
bool WriteReport(const QString& path, const std::vector<RowOutcome>& rows, QString& error);

} // namespace pakuma::cli
