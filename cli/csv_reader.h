#pragma once

#include <QString>
#include <QStringList>

#include <functional>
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

// Reads CSV records one at a time from text that arrives in pieces: cells
// separated by commas, semicolons or tabs, quoted cells with doubled quotes
// inside, CR LF, LF or CR line ends, line breaks kept inside quotes, a
// leading byte-order mark skipped and blank lines left out. Only the record
// being read is held.
class CsvStream {
public:
    // Appends the next piece of text; false at the end (or on a failure,
    // which the source reports itself).
    using Source = std::function<bool(QString& more)>;

    // With no separator given, the first line decides: whichever of comma,
    // semicolon and tab it holds most often outside quotes (comma when it
    // holds none), as spreadsheets write one or the other by locale.
    explicit CsvStream(Source source, QChar separator = {});

    QChar Separator() const { return m_separator; }

    // The next record; nothing at the end, or with Error() set when a quoted
    // cell never closes (everything after its opening quote would be
    // misread) or a record exceeds kMaxRecordChars.
    std::optional<CsvRecord> Next();
    const QString& Error() const { return m_error; }

    static constexpr qsizetype kMaxRecordChars = qsizetype(1) << 20;

private:
    void DetectSeparator();
    bool AtEnd();
    QChar Peek();
    QChar Take();
    bool TakeLineEnd();
    bool AtCellEnd();
    bool ReadQuoted(QString& cell, CsvRecord& record);
    bool ReadCell(QString& cell, CsvRecord& record, bool& quoted);

    Source m_source;
    QChar m_separator;
    QString m_buffer;
    qsizetype m_pos = 0;
    qsizetype m_recordChars = 0;
    int m_line = 1;
    bool m_started = false;
    bool m_ended = false;
    QString m_error;
};

// All records of a whole text; nothing, with a reason, where CsvStream
// would stop with an error.
std::optional<std::vector<CsvRecord>> ReadCsv(const QString& text, QString& error, QChar separator = {});

} // namespace pakuma::cli
