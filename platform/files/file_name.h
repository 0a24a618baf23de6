#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

class QFile;

namespace pakuma {

// A file name as text that keeps every byte: UTF-8 is decoded as usual,
// and each byte that is not part of valid UTF-8 (a Latin-1 "café" from an
// old archive) becomes a lone surrogate U+DC80..U+DCFF, which no decoded
// text holds. Such names travel through the program as any other text.
QString FileNameFromBytes(QByteArrayView bytes);

// The bytes such a name stands for, as the file system is to be given them.
QByteArray FileNameBytes(const QString& name);

// The name as people are shown it: each byte that is not UTF-8 as an octal
// escape, "caf\351.jpg", as ls -b shows it.
QString ShownFileName(const QString& name);

// The name made absolute and cleaned (".", ".." and doubled slashes taken
// out) as text, against the working folder's bytes: QFileInfo passes a
// relative name through UTF-8, so two names that differ only in bytes
// that are not UTF-8 would come out the same.
QString AbsoluteFileName(const QString& name);

// What lies at a path, reached by its bytes, links followed.
struct PathStatus {
    bool exists = false;
    bool regular = false;
    bool folder = false;
    std::int64_t size = 0;
};
PathStatus StatusOf(const QString& path);

// Opens the file at the path, reached by its bytes, for reading into
// `file`; the system's reason when it cannot.
QString OpenForReading(const QString& path, QFile& file);

// The bytes of the file a chain of symbolic links at the path ends at (at
// most 40 of them, as the kernel follows); the path itself when it is no link.
QByteArray FollowLinks(QByteArray path);

// The folder part of a name's bytes: "." for a bare name, "/" for one at the root.
QByteArray FolderOfName(const QByteArray& path);

} // namespace pakuma
