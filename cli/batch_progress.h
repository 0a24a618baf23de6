#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

namespace pakuma::cli {

// How far a batch is, on standard error: on a terminal one line redrawn in
// place when its text changes, elsewhere a plain line every few seconds.
// Messages go above the bar.
class BatchProgress {
public:
    BatchProgress(QTextStream& err, int total, bool terminal);

    // Standard error is a terminal that understands the redrawing.
    static bool StderrIsTerminal();

    // Rows read so far, while the manifest is still being read.
    void SetTotal(int total) { m_total = total; }
    void Update(int done);
    void Message(const QString& line);
    void Finish();

    // "37/120 rows, 12.3 rows/s, 0:07 left"; public for tests.
    static QString Status(int done, int total, double seconds);

private:
    void Draw();
    void Clear();

    QTextStream& m_err;
    int m_total;
    bool m_terminal;
    int m_done = 0;
    QString m_shown;
    qint64 m_lastPlainMs = 0;
    QElapsedTimer m_clock;
};

} // namespace pakuma::cli
