/*
 * Waits for a condition while the event loop keeps running, in two stages. The first is a quiet
 * loop that holds back user input for up to kProgressAfterMs. The second is a window-modal
 * progress box with Cancel. Both stages poll finished() from a 10 ms timer; nothing signals
 * completion.
 */
#include "app/progress_wait.h"

#include "dialogs/message_seam.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace pakuma {
namespace {

constexpr int kPollMs = 10;

// Runs the loop until finished() or, when given, the deadline.
void RunUntil(QEventLoop& loop, QEventLoop::ProcessEventsFlags flags, const std::function<bool()>& finished,
              const QDeadlineTimer& deadline)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Checked on each tick, so a loop ends up to 10 ms after finished() becomes true.
        if (finished() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(kPollMs);
    loop.exec(flags);
}

} // namespace

bool WaitWithProgress(QWidget* parent, const QString& text, const std::function<bool()>& finished)
{
    // A wait that is already over shows nothing and runs no loop.
    if (finished())
        return true;
    {
        QEventLoop quiet;
        RunUntil(quiet, QEventLoop::ExcludeUserInputEvents, finished, QDeadlineTimer(kProgressAfterMs));
    }
    if (finished())
        return true;
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    QProgressDialog progress(text, QCoreApplication::translate("Window", "Cancel"), 0, 0, parent);
    progress.setWindowTitle(kAppTitle);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.show();
    QEventLoop loop;
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    RunUntil(loop, QEventLoop::AllEvents, finished, QDeadlineTimer(QDeadlineTimer::Forever));
    // Cancel quits the loop without finished() being true, so the result is false. If the work
    // finished in the same moment, true is returned.
    return finished();
}

} // namespace pakuma
