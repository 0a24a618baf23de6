#pragma once

#include "platform/files/file_stamp.h"
#include "platform/codecs/image.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace pakuma {

// Keeps the decoded images of the face files in use (spine, front and,
// for the 3D view, top), so that a render
// decodes a face only when its file may have changed since it was decoded:
// another size, modification or status-change time, inode or device. A
// file whose times were too close to the moment it was read is decoded
// again, because a change within the same clock tick would not show in its
// times. Files that could not be decoded are not kept, so each use tries
// them again and reports them as before.
class FaceImageCache {
public:
    using Decoder = std::function<Image(const QString& path)>;
    using StampReader = std::function<std::optional<FileStamp>(const QString& path)>;
    using Clock = std::function<std::int64_t()>;

    // How much younger than the moment it was read a file's times may be
    // and still be trusted: coarse file system clocks tick in up to 2 s.
    static constexpr std::int64_t kRacyWindowNs = 2'000'000'000;

    explicit FaceImageCache(Decoder decode = {}, StampReader readStamp = {}, Clock clock = {});

    // The face files in use: images of any other file are dropped and not
    // kept from now on.
    void SetFaces(const QString& left, const QString& right, const QString& top = {});
    // The user chose the file again: its next use decodes it anew.
    void Forget(const QString& path);
    // The image of the file, decoded anew unless the kept one is still
    // good. Safe from any thread; the decode runs outside the lock. A caller
    // asking while another decodes the same file, unchanged and not chosen
    // again since, waits for that decode and shares its image.
    Image Get(const QString& path);

    // For tests and measurements.
    int Decodes() const;
    int Held() const;
    // Callers waiting for another's decode of the same file.
    int Waiting() const;

private:
    struct Entry {
        FileStamp stamp;
        Image image;
    };
    struct Decoding {
        FileStamp stamp;
        std::uint64_t forgets = 0;
        bool done = false;
        Image image;
    };
    std::shared_ptr<Decoding> JoinableDecode(const QString& path, const std::optional<FileStamp>& stamp) const;
    void Finish(const QString& path, const std::shared_ptr<Decoding>& decoding, const Image& image);
    bool IsFace(const QString& path) const { return path == m_left || path == m_right || path == m_top; }
    bool Trusted(const FileStamp& stamp, std::int64_t readAt) const;

    Decoder m_decode;
    StampReader m_readStamp;
    Clock m_clock;
    mutable std::mutex m_mutex;
    QString m_left;
    QString m_right;
    QString m_top;
    std::map<QString, Entry> m_entries;
    std::map<QString, std::shared_ptr<Decoding>> m_decoding; // the newest decode of each file under way
    std::condition_variable m_decoded;
    std::uint64_t m_forgets = 0; // a decode that began before a Forget is not kept
    int m_decodes = 0;
    int m_waiting = 0;
};

} // namespace pakuma
