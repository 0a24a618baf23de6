#include "cli/csv_reader.h"

namespace pakuma::cli {
namespace {

// Walks the text one character at a time, counting lines across every kind
// of line end, also those inside quoted cells.
class CsvScanner {
public:
    explicit CsvScanner(const QString& text)
        : m_text(text)
    {
        if (m_text.startsWith(QChar(0xFEFF)))
            m_pos = 1;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    int Line() const { return m_line; }
    QChar Peek() const { return AtEnd() ? QChar() : m_text.at(m_pos); }

    QChar Take()
    {
        const QChar c = m_text.at(m_pos++);
        if (c == u'\n' || (c == u'\r' && Peek() != u'\n'))
            ++m_line;
        return c;
    }

    // Consumes one line end (CR LF counts once); false when none is next.
    bool TakeLineEnd()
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

private:
    const QString& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

bool AtCellEnd(const CsvScanner& s) { return s.AtEnd() || s.Peek() == u',' || s.Peek() == u'\r' || s.Peek() == u'\n'; }

// A quoted cell from its opening quote; false when the text ends inside it.
bool ReadQuoted(CsvScanner& s, QString& cell, CsvRecord& record)
{
    s.Take();
    for (;;) {
        if (s.AtEnd())
            return false;
        const QChar c = s.Take();
        if (c != u'"') {
            cell += c;
        } else if (s.Peek() == u'"') {
            cell += s.Take();
        } else {
            break;
        }
    }
    if (!AtCellEnd(s) && record.error.isEmpty())
        record.error = QStringLiteral("text after the closing quote of cell %1").arg(record.cells.size() + 1);
    // The rest up to the next comma or line end stays in the cell, so the
    // cells after it keep their places.
    while (!AtCellEnd(s))
        cell += s.Take();
    return true;
}

} // namespace

std::optional<std::vector<CsvRecord>> ReadCsv(const QString& text, QString& error)
{
    std::vector<CsvRecord> records;
    CsvScanner s(text);
    while (!s.AtEnd()) {
        CsvRecord record;
        record.line = s.Line();
        bool quotedAny = false;
        for (;;) {
            QString cell;
            if (s.Peek() == u'"') {
                quotedAny = true;
                if (!ReadQuoted(s, cell, record)) {
                    error = QStringLiteral("line %1: a quoted cell never closes").arg(record.line);
                    return std::nullopt;
                }
            } else {
                while (!AtCellEnd(s))
                    cell += s.Take();
            }
            record.cells << cell;
            if (s.Peek() != u',')
                break;
            s.Take();
        }
        s.TakeLineEnd();
        const bool blank = !quotedAny && record.cells.size() == 1 && record.cells.first().trimmed().isEmpty();
        if (!blank)
            records.push_back(std::move(record));
    }
    return records;
}

} // namespace pakuma::cli
