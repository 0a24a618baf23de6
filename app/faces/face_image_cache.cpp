#include "app/faces/face_image_cache.h"

#include "platform/codecs/image_loader.h"

namespace pakuma {

FaceImageCache::FaceImageCache(Decoder decode, StampReader readStamp, Clock clock)
    : m_decode(decode ? std::move(decode) : Decoder([](const QString& path) { return LoadImage(path); }))
    , m_readStamp(readStamp ? std::move(readStamp) : StampReader(ReadFileStamp))
    , m_clock(clock ? std::move(clock) : Clock(WallClockNs))
{
}

void FaceImageCache::SetFaces(const QString& left, const QString& right, const QString& top)
{
    const std::lock_guard lock(m_mutex);
    m_left = left;
    m_right = right;
    m_top = top;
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
    auto decoding = std::make_shared<Decoding>();
    {
        std::unique_lock lock(m_mutex);
        const auto it = m_entries.find(path);
        if (it != m_entries.end()) {
            if (stamp && it->second.stamp == *stamp)
                return it->second.image;
            m_entries.erase(it); // freed before the new decode needs the memory
        }
        if (const std::shared_ptr<Decoding> other = JoinableDecode(path, stamp)) {
            ++m_waiting;
            m_decoded.wait(lock, [&other] { return other->done; });
            --m_waiting;
            return other->image;
        }
        decoding->stamp = stamp.value_or(FileStamp{});
        decoding->forgets = m_forgets;
        if (stamp)
            m_decoding.insert_or_assign(path, decoding);
        ++m_decodes;
    }
    Image image;
    try {
        image = m_decode(path);
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        Finish(path, decoding, {}); // those waiting get nothing rather than wait for ever
        throw;
    }
    // Kept and handed to those waiting at once, so that a caller coming
    // now finds one or the other.
    const std::lock_guard lock(m_mutex);
    Finish(path, decoding, image);
    // The stamp read before decoding is kept: a file changed meanwhile has
    // another stamp by the next use and is decoded again then.
    if (!image.IsEmpty() && stamp && Trusted(*stamp, readAt) && IsFace(path) && decoding->forgets == m_forgets)
        m_entries.insert_or_assign(path, Entry{*stamp, image});
    return image;
}

// A decode under way of the file as it is now, begun since it was last
// chosen again; called under the lock.
std::shared_ptr<FaceImageCache::Decoding> FaceImageCache::JoinableDecode(const QString& path,
                                                                        const std::optional<FileStamp>& stamp) const
{
    const auto it = m_decoding.find(path);
    if (!stamp || it == m_decoding.end() || it->second->stamp != *stamp || it->second->forgets != m_forgets)
        return nullptr;
    return it->second;
}

// Called under the lock.
void FaceImageCache::Finish(const QString& path, const std::shared_ptr<Decoding>& decoding, const Image& image)
{
    decoding->image = image;
    decoding->done = true;
    const auto it = m_decoding.find(path);
    if (it != m_decoding.end() && it->second == decoding)
        m_decoding.erase(it);
    m_decoded.notify_all();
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

namespace pakuma {

int FaceImageCache::Waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting;
}

} // namespace pakuma
