#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace pakuma {

// What the file system says about a file, enough to tell that its content
// may have changed: a rewrite changes the size or the times, a file
// replaced by another under the same name has another inode, and a change
// of permissions moves the status-change time.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // since the epoch
    std::int64_t changedNs = 0;  // status change; the creation time where there is none

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path, following links; nothing when it cannot
// be read (a missing file, a folder on the way that may not be searched).
std::optional<FileStamp> ReadFileStamp(const QString& path);

// The wall clock in the file system's units, to compare with modifiedNs.
std::int64_t WallClockNs();

} // namespace pakuma
