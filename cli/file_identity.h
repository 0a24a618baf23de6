#pragma once

#include <QString>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pakuma::cli {

// What the file system says a path names, so that two names of one file
// (a linked folder, "..", a hard link) compare equal: the folder's device
// and inode with the name in it, and the file's own device and inode when
// it exists. The name is kept as a 64-bit hash, so a batch holds a few
// words per row.
struct FileKey {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t name = 0; // 0 for the file's own key

    bool operator==(const FileKey&) const = default;
};

struct FileKeyHash {
    std::size_t operator()(const FileKey& k) const noexcept;
};

// The keys of a path: none when neither it nor its folder can be looked up
// (the write fails then on its own).
std::vector<FileKey> KeysOf(const QString& path);

// The lines of the rows that write each file.
class IdentitySet {
public:
    // The line of an earlier row that names the same file, or 0; the keys
    // are kept with `line` either way.
    int Add(const std::vector<FileKey>& keys, int line);
    // The line of the row holding any of the keys, or 0.
    int Find(const std::vector<FileKey>& keys) const;

private:
    std::unordered_map<FileKey, int, FileKeyHash> m_lines;
};

// Whether any key of one is a key of the other.
bool SameFile(const std::vector<FileKey>& a, const std::vector<FileKey>& b);

} // namespace pakuma::cli
