/*
 * Shows a batch's progress on standard error: on a terminal, one bar line rewritten with a
 * carriage return and erase-to-end whenever its text changes; elsewhere, a status line at most
 * every five seconds. Message clears the bar, prints the line and redraws the bar, so messages
 * scroll above it.
 */
#include "cli/batch_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pakuma::cli {
namespace {

constexpr qint64 kPlainEveryMs = 5000;
constexpr int kBarCells = 20;

QString Duration(double seconds)
{
    const auto total = static_cast<qint64>(std::ceil(seconds));
    // Seconds are rounded up: 75.2 gives 0:01:16 shown as "1:16", and 3726 gives "1:02:06".
    const qint64 h = total / 3600, m = total / 60 % 60, s = total % 60;
    return h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'))
                 : QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

int TerminalColumns()
{
    winsize size{};
    // Falls back to 80 columns when the query fails or reports a width of zero.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

BatchProgress::BatchProgress(QTextStream& err, int total, bool terminal)
    : m_err(err)
    , m_total(total)
    , m_terminal(terminal)
{
    m_clock.start();
}

bool BatchProgress::StderrIsTerminal()
{
    const char* term = std::getenv("TERM");
    // An unset TERM or TERM=dumb counts as unable to redraw.
    return isatty(STDERR_FILENO) && term && std::strcmp(term, "dumb") != 0;
}

QString BatchProgress::Status(int done, int total, double seconds)
{
    QString text = QStringLiteral("%1/%2 rows").arg(done).arg(total);
    if (done > 0 && seconds > 0) {
        // The time left assumes the average rate so far; 37 of 120 done in 3 s gives 12.3 rows/s
        // and 83/12.33 = 6.7 s, shown as "0:07".
        const double rate = done / seconds;
        text += QStringLiteral(", %1 rows/s").arg(rate, 0, 'f', 1);
        if (done < total)
            text += QStringLiteral(", %1 left").arg(Duration((total - done) / rate));
    }
    return text;
}

void BatchProgress::Update(int done)
{
    m_done = done;
    if (m_terminal) {
        Draw();
        return;
    }
    const qint64 now = m_clock.elapsed();
    // No plain line at zero or at the total, and none in the first five seconds, since
    // m_lastPlainMs starts at 0.
    if (done > 0 && done < m_total && now - m_lastPlainMs >= kPlainEveryMs) {
        m_lastPlainMs = now;
        m_err << "pakuma-render: " << Status(done, m_total, now / 1000.0) << Qt::endl;
    }
}

void BatchProgress::Message(const QString& line)
{
    Clear();
    m_err << line << '\n';
    if (m_terminal)
        Draw();
    m_err.flush();
}

void BatchProgress::Finish() { Clear(); }

void BatchProgress::Draw()
{
    // The product is widened to qint64 before dividing; 37 of 120 fills 37*20/120 = 6 cells, and a
    // total of zero fills the whole bar.
    const int filled = m_total > 0 ? static_cast<int>(static_cast<qint64>(m_done) * kBarCells / m_total) : kBarCells;
    QString text = QStringLiteral("[%1%2] ").arg(QString(filled, u'#'), QString(kBarCells - filled, u'-'))
        + Status(m_done, m_total, m_clock.elapsed() / 1000.0);
    // One column short of the width keeps the line from wrapping, which would make the next
    // carriage return redraw the wrong line.
    text.truncate(std::max(0, TerminalColumns() - 1));
    if (text == m_shown)
        return;
    m_shown = text;
    m_err << '\r' << text << "\x1b[K";
    m_err.flush();
}

void BatchProgress::Clear()
{
    if (!m_terminal || m_shown.isEmpty())
        return;
    m_err << "\r\x1b[K";
    m_shown.clear();
}

} // namespace pakuma::cli
