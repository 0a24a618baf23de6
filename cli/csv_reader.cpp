#include "cli/csv_reader.h"

#include <algorithm>
#include <iterator>

namespace pakuma::cli {

CsvStream::CsvStream(Source source, QChar separator)
    : m_source(std::move(source))
    , m_separator(separator)
{
}

void CsvStream::DetectSeparator()
{
    // Pieces are added until the first line ends outside quotes (or the
    // limit of one record is reached), then its separators are counted.
    const QChar candidates[] = {u',', u';', u'\t'};
    int counts[3] = {};
    bool quoted = false;
    qsizetype i = m_pos;
    for (;;) {
        if (i >= m_buffer.size()) {
            if (m_ended || i - m_pos > kMaxRecordChars)
                break;
            m_ended = !m_source(m_buffer);
            continue;
        }
        const QChar c = m_buffer.at(i++);
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        for (int k = 0; k < 3; ++k)
            counts[k] += !quoted && c == candidates[k];
    }
    const int best = static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts));
    m_separator = candidates[best];
}

bool CsvStream::AtEnd()
{
    // Pieces are asked for only when the text read so far runs out; what
    // was consumed is dropped first so the buffer holds about one piece.
    while (m_pos >= m_buffer.size() && !m_ended) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
        m_ended = !m_source(m_buffer);
    }
    if (!m_started && m_pos < m_buffer.size()) {
        m_started = true;
        if (m_buffer.at(m_pos) == QChar(0xFEFF))
            ++m_pos;
        return AtEnd();
    }
    return m_pos >= m_buffer.size();
}

QChar CsvStream::Peek() { return AtEnd() ? QChar() : m_buffer.at(m_pos); }

QChar CsvStream::Take()
{
    const QChar c = m_buffer.at(m_pos++);
    ++m_recordChars;
    if (c == u'\n' || (c == u'\r' && Peek() != u'\n'))
        ++m_line;
    return c;
}

// Consumes one line end (CR LF counts once); false when none is next.
bool CsvStream::TakeLineEnd()
{
    if (Peek() == u'\r') {
        Take();
        if (Peek() == u'\n')
            Take();
        return true;
    }
    if (Peek() == u'\n') {
        Take();
        return true;
    }
    return false;
}

bool CsvStream::AtCellEnd() { return AtEnd() || Peek() == m_separator || Peek() == u'\r' || Peek() == u'\n'; }

// A quoted cell from its opening quote; false when the text ends inside it.
bool CsvStream::ReadQuoted(QString& cell, CsvRecord& record)
{
    Take();
    for (;;) {
        if (AtEnd() || m_recordChars > kMaxRecordChars)
            return false;
        const QChar c = Take();
        if (c != u'"')
            cell += c;
        else if (Peek() == u'"')
            cell += Take();
        else
            break;
    }
    if (!AtCellEnd() && record.error.isEmpty())
        record.error = QStringLiteral("text after the closing quote of cell %1").arg(record.cells.size() + 1);
    // The rest up to the next separator or line end stays in the cell, so the
    // cells after it keep their places.
    while (!AtCellEnd() && m_recordChars <= kMaxRecordChars)
        cell += Take();
    return true;
}

bool CsvStream::ReadCell(QString& cell, CsvRecord& record, bool& quoted)
{
    if (Peek() == u'"') {
        quoted = true;
        if (!ReadQuoted(cell, record)) {
            m_error = m_recordChars > kMaxRecordChars
                ? QStringLiteral("line %1: a row longer than %2 characters").arg(record.line).arg(kMaxRecordChars)
                : QStringLiteral("line %1: a quoted cell never closes").arg(record.line);
            return false;
        }
    } else {
        while (!AtCellEnd() && m_recordChars <= kMaxRecordChars)
            cell += Take();
    }
    if (m_recordChars > kMaxRecordChars) {
        m_error = QStringLiteral("line %1: a row longer than %2 characters").arg(record.line).arg(kMaxRecordChars);
        return false;
    }
    return true;
}

std::optional<CsvRecord> CsvStream::Next()
{
    if (m_separator.isNull() && !AtEnd())
        DetectSeparator();
    while (m_error.isEmpty() && !AtEnd()) {
        CsvRecord record;
        record.line = m_line;
        m_recordChars = 0;
        bool quotedAny = false;
        for (;;) {
            QString cell;
            if (!ReadCell(cell, record, quotedAny))
                return std::nullopt;
            record.cells << cell;
            if (Peek() != m_separator)
                break;
            Take();
        }
        TakeLineEnd();
        const bool blank = !quotedAny && record.cells.size() == 1 && record.cells.first().trimmed().isEmpty();
        if (!blank)
            return record;
    }
    return std::nullopt;
}

std::optional<std::vector<CsvRecord>> ReadCsv(const QString& text, QString& error, QChar separator)
{
    bool given = false;
    CsvStream stream(
        [&](QString& more) {
            if (given)
                return false;
            more += text;
            given = true;
            return true;
        },
        separator);
    std::vector<CsvRecord> records;
    while (std::optional<CsvRecord> record = stream.Next())
        records.push_back(std::move(*record));
    if (!stream.Error().isEmpty()) {
        error = stream.Error();
        return std::nullopt;
    }
    return records;
}

} // namespace pakuma::cli
