#pragma once

#include <QFile>
#include <QString>

namespace pakuma {

// A file written under a temporary name beside its path and renamed over
// it once whole, so that the path holds the old content or all of the new.
// The path reaches the file system as its bytes (see file_name.h), which
// Qt's own QSaveFile cannot do for a name that is not UTF-8. As QSaveFile
// does: a symbolic link at the path is followed and its target replaced; an
// existing file the user may not write is refused; an existing file's
// permissions are kept, a new one gets 0666 less the umask.
class ReplacingFile {
public:
    explicit ReplacingFile(QString path);
    ~ReplacingFile(); // an uncommitted temporary file is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool Open();
    // Where the content is written, once open.
    QFile& Device() { return m_file; }
    // Flushes, syncs and renames; the temporary file is removed on failure.
    bool Commit();
    void Cancel();
    // The system's reason for the last failure.
    const QString& ErrorString() const { return m_error; }

private:
    bool Fail(int error);

    QString m_path;
    QByteArray m_target; // the bytes of the file to replace, links followed
    QByteArray m_temporary;
    QFile m_file;
    QString m_error;
};

} // namespace pakuma
