#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pakuma::cli {

// One record of a CSV text: its cells and the line it starts on (1-based).
// A record whose quoting is broken keeps the cells read so far and says why.
struct CsvRecord {
    int line = 0;
    QStringList cells;
    QString error;
};

// Splits CSV text into records: cells separated by commas, quoted cells with
// doubled quotes inside, CR LF, LF or CR line ends, line breaks kept inside
// quotes, a leading byte-order mark skipped and blank lines left out.
// Nothing, with a reason, when a quoted cell never closes: everything after
// its opening quote would be misread.
std::optional<std::vector<CsvRecord>> ReadCsv(const QString& text, QString& error);

} // namespace pakuma::cli
