/*
 * Looks paths up with stat to give each up to two keys, so that different names of one file match:
 * the folder's device and inode with a hash of the last name, and the file's own device and inode.
 * IdentitySet keeps the line that first claimed each key, and SameFile compares two key lists.
 */
#include "cli/file_identity.h"

#include "platform/files/file_name.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>
#include <sys/stat.h>

namespace pakuma::cli {
namespace {

std::uint64_t NameHash(const QByteArray& name)
{
    const QByteArray digest = QCryptographicHash::hash(name, QCryptographicHash::Sha1);
    std::uint64_t value = 0;
    // The first eight digest bytes, most significant first.
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | static_cast<unsigned char>(digest[i]);
    return value | 1; // never 0, which marks a file's own key
}

bool Stat(const QByteArray& path, struct stat& st) { return ::stat(path.constData(), &st) == 0; }

} // namespace

std::size_t FileKeyHash::operator()(const FileKey& k) const noexcept
{
    // Equal keys hash alike because all three fields are mixed in; the multiply wraps modulo 2^64.
    return static_cast<std::size_t>(k.inode * 0x9E3779B97F4A7C15ull ^ k.device ^ (k.name >> 1));
}

std::vector<FileKey> KeysOf(const QString& path)
{
    std::vector<FileKey> keys;
    // A link at the path names the file it points to.
    const QByteArray target = FollowLinks(FileNameBytes(path));
    struct stat st {};
    // The folder key exists before the file does, so two rows writing one new output still match.
    if (Stat(FolderOfName(target), st))
        keys.push_back({static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        NameHash(target.mid(target.lastIndexOf('/') + 1))});
    // Only an existing file has its own key, which ties hard links together.
    if (Stat(target, st))
        keys.push_back({static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), 0});
    return keys;
}

int IdentitySet::Add(const std::vector<FileKey>& keys, int line)
{
    const int earlier = Find(keys);
    // try_emplace keeps the first line for a key, so later rows report the earliest one.
    for (const FileKey& key : keys)
        m_lines.try_emplace(key, line);
    return earlier;
}

int IdentitySet::Find(const std::vector<FileKey>& keys) const
{
    for (const FileKey& key : keys) {
        if (const auto it = m_lines.find(key); it != m_lines.end())
            return it->second;
    }
    return 0;
}

bool SameFile(const std::vector<FileKey>& a, const std::vector<FileKey>& b)
{
    return std::any_of(a.begin(), a.end(),
                       [&](const FileKey& k) { return std::find(b.begin(), b.end(), k) != b.end(); });
}

} // namespace pakuma::cli
