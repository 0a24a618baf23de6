#pragma once

#include "app/faces/face_image_cache.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace pakuma {

// A face's file for its thumbnail control.
using FaceFile = std::pair<int, QString>;

// The window's faces: each face's file, the cache of their decoded
// pictures, and their thumbnails (the newest request per control, and the
// files taken whose thumbnails are still to be asked for).
class FaceSlots {
public:
    explicit FaceSlots(FaceImageCache::Decoder decode = {})
        : m_cache(std::move(decode))
    {
    }

    // The file of a thumbnail control's face (spine, front or top).
    QString& Path(int thumbnailId);
    const QString& Left() const { return m_strLeftImage; }
    const QString& Right() const { return m_strRightImage; }
    const QString& Top() const { return m_strTopImage; }
    bool BothSet() const { return !m_strLeftImage.isEmpty() && !m_strRightImage.isEmpty(); }
    FaceImageCache& Cache() { return m_cache; }
    const FaceImageCache& Cache() const { return m_cache; }

    // A face's new file: read anew even when chosen again, its thumbnail
    // asked for once the cache knows the faces in use (Use).
    void Take(int thumbnailId, const QString& file);
    // Tells the cache which faces are in use; the thumbnails to ask for now.
    std::vector<FaceFile> Use(bool topInUse);
    bool ThumbnailsQueued() const { return !m_thumbnailsToLoad.empty(); }
    // A new request for a control's thumbnail, which makes any earlier one
    // stale.
    std::uint64_t NewThumbnailRequest(int thumbnailId) { return ++m_thumbnailRequests[thumbnailId]; }
    bool IsNewest(int thumbnailId, std::uint64_t request) const;

    // Which face each of one or two files is for: one is the front, two
    // are the spine and the front, in order or with the narrower picture
    // (width over height, by the files' headers) the spine whatever their
    // order; files that cannot be weighed keep it.
    enum class Order { AsGiven, NarrowerFirst };
    static std::vector<FaceFile> FacesOf(const QStringList& files, Order order);

private:
    QString m_strLeftImage;
    QString m_strRightImage;
    QString m_strTopImage; // the 3D view's top face; optional
    FaceImageCache m_cache;
    std::map<int, std::uint64_t> m_thumbnailRequests;
    std::vector<FaceFile> m_thumbnailsToLoad;
};

} // namespace pakuma
