#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <memory>

class QLockFile;

namespace pakuma {

// An INI file opened and locked against other processes for the length of
// one operation. Reading takes a shared lock on the file itself; a change
// takes an exclusive one and, where the folder allows, the lock file
// "<name>.lock" beside it first. The lock on the file itself is what keeps
// a reader from meeting a file half rewritten in place (a folder without
// write access), and what orders a writer that cannot make the lock file
// against one that can. A file replaced by rename while waiting is opened
// anew, so the lock always holds the file the path names.
// Lets the waits for a lock on this thread end early once cancelled is
// set, for the guard's life: the operation then fails with the reason
// LockWaitCancelled() and changes nothing.
class CancelLockWaits {
public:
    explicit CancelLockWaits(const std::atomic<bool>& cancelled);
    ~CancelLockWaits();
    CancelLockWaits(const CancelLockWaits&) = delete;
    CancelLockWaits& operator=(const CancelLockWaits&) = delete;

private:
    const std::atomic<bool>* m_outer;
};

inline QString LockWaitCancelled() { return QCoreApplication::translate("Presets", "the wait for the preset file was cancelled"); }

class IniLock {
public:
    enum class Kind { Read, Change };

    IniLock(const QString& path, Kind kind);
    ~IniLock();
    IniLock(const IniLock&) = delete;
    IniLock& operator=(const IniLock&) = delete;

    // Whether the file is open and locked; if not, why not.
    bool IsHeld() const { return m_fd >= 0; }
    const QString& Error() const { return m_error; }
    // The whole file; false, with Error() set, when reading fails part way.
    bool ReadAll(QByteArray& bytes);

private:
    bool TakeSideLock(const QString& path);
    void OpenAndLock(const QString& path, Kind kind);

    std::unique_ptr<QLockFile> m_sideLock;
    int m_fd = -1;
    QString m_error;
};

} // namespace pakuma
