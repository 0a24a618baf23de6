/*
 * Tracks the file of each face, the spine, the front and the optional top, by thumbnail control
 * id. Take records a file, drops any cached image of it and queues its thumbnail. Use then tells
 * the cache which faces are in use and hands back the queue. Request counters per control let
 * IsNewest reject stale thumbnail results. FacesOf assigns dropped or chosen files to faces.
 */
#include "app/face_slots.h"

#include "app/panel_layout.h"
#include "platform/codecs/image_loader.h"

#include <optional>

namespace pakuma {
namespace {

// Width over height by the file's header; none for a file that is no face.
std::optional<double> AspectOf(const QString& file)
{
    const QSize size = ImageFileSize(file);
    // An empty header size gives no ratio, which also avoids dividing by zero; 600 by 800 gives
    // 0.75.
    return size.isEmpty() ? std::nullopt : std::optional<double>(double(size.width()) / size.height());
}

QStringList SpineFirst(QStringList files)
{
    if (files.size() == 2) {
        const std::optional<double> first = AspectOf(files.at(0));
        const std::optional<double> second = AspectOf(files.at(1));
        // The swap happens only when both files are weighed and the second is strictly narrower;
        // equal ratios keep the given order.
        if (first && second && *second < *first)
            files.swapItemsAt(0, 1);
    }
    return files;
}

} // namespace

QString& FaceSlots::Path(int thumbnailId)
{
    if (thumbnailId == id::kTopThumb)
        return m_strTopImage;
    // Any id other than the top and left thumbnails maps to the front.
    return thumbnailId == id::kLeftThumb ? m_strLeftImage : m_strRightImage;
}

void FaceSlots::Take(int thumbnailId, const QString& file)
{
    Path(thumbnailId) = file;
    // Forgetting the file makes a file chosen again be decoded anew even if it is unchanged.
    m_cache.Forget(file);
    m_thumbnailsToLoad.emplace_back(thumbnailId, file);
}

std::vector<FaceFile> FaceSlots::Use(bool topInUse)
{
    m_cache.SetFaces(m_strLeftImage, m_strRightImage, topInUse ? m_strTopImage : QString());
    // The queue is emptied, so each thumbnail is handed out once.
    return std::exchange(m_thumbnailsToLoad, {});
}

bool FaceSlots::IsNewest(int thumbnailId, std::uint64_t request) const
{
    const auto it = m_thumbnailRequests.find(thumbnailId);
    // A control with no request yet never counts as newest.
    return it != m_thumbnailRequests.end() && it->second == request;
}

std::vector<FaceFile> FaceSlots::FacesOf(const QStringList& files, Order order)
{
    if (files.size() == 1)
        return {{id::kRightThumb, files.at(0)}};
    if (files.size() == 2) {
        const QStringList ordered = order == Order::NarrowerFirst ? SpineFirst(files) : files;
        return {{id::kLeftThumb, ordered.at(0)}, {id::kRightThumb, ordered.at(1)}};
    }
    // None for zero files or more than two.
    return {};
}

} // namespace pakuma
