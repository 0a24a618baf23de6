#include "platform/face_image_cache.h"

#include "platform/image_loader.h"

namespace pakuma {

FaceImageCache::FaceImageCache(Decoder decode, StampReader readStamp, Clock clock)
    : m_decode(decode ? std::move(decode) : Decoder(LoadImageFile))
    , m_readStamp(readStamp ? std::move(readStamp) : StampReader(ReadFileStamp))
    , m_clock(clock ? std::move(clock) : Clock(WallClockNs))
{
}

void FaceImageCache::SetFaces(const QString& left, const QString& right)
{
    const std::lock_guard lock(m_mutex);
    m_left = left;
    m_right = right;
    std::erase_if(m_entries, [this](const auto& item) { return !IsFace(item.first); });
}

void FaceImageCache::Forget(const QString& path)
{
    const std::lock_guard lock(m_mutex);
    m_entries.erase(path);
    ++m_forgets;
}

Image FaceImageCache::Get(const QString& path)
{
    // The clock is read before the stamp, so that a change made while the
    // file is being read counts as too recent to trust.
    const std::int64_t readAt = m_clock();
    const std::optional<FileStamp> stamp = m_readStamp(path);
    std::uint64_t forgets = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(path);
        if (it != m_entries.end()) {
            if (stamp && it->second.stamp == *stamp)
                return it->second.image;
            m_entries.erase(it); // freed before the new decode needs the memory
        }
        forgets = m_forgets;
        ++m_decodes;
    }
    Image image = m_decode(path);
    // The stamp read before decoding is kept: a file changed meanwhile has
    // another stamp by the next use and is decoded again then.
    if (image.IsEmpty() || !stamp || !Trusted(*stamp, readAt))
        return image;
    const std::lock_guard lock(m_mutex);
    if (IsFace(path) && forgets == m_forgets)
        m_entries.insert_or_assign(path, Entry{*stamp, image});
    return image;
}

bool FaceImageCache::Trusted(const FileStamp& stamp, std::int64_t readAt) const
{
    const std::int64_t settled = readAt - kRacyWindowNs;
    return stamp.modifiedNs < settled && stamp.changedNs < settled;
}

int FaceImageCache::Decodes() const
{
    const std::lock_guard lock(m_mutex);
    return m_decodes;
}

int FaceImageCache::Held() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_entries.size());
}

} // namespace pakuma
