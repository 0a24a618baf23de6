#pragma once

#include "platform/codecs/image.h"
#include "platform/codecs/image_loader.h"

#include <QHash>
#include <QString>

#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace pakuma::cli {

// Decodes each face image once while rows use it: the first row that asks
// decodes it on its own thread, rows asking meanwhile wait for that result.
// The cache holds its entries weakly, so an image that no row holds any
// more is freed; rows keep what they got for as long as they need it.
class SharedFaceDecodes {
public:
    using Decoder = std::function<Image(const QString& path, Orientation orientation, QSize least)>;
    using Handle = std::shared_ptr<const std::shared_future<Image>>;

    explicit SharedFaceDecodes(Decoder decode);

    // The image of the file, turned upright or as stored, and for smooth
    // mode (a non-empty `least`) reduced while decoding where the file
    // allows, as a single run reads it; a handle to keep while the image is
    // in use.
    Handle Get(const QString& path, Orientation orientation = Orientation::AsStored, QSize least = {});

    // How many decodes have started; for tests and measurements.
    int Decodes() const;

private:
    void ForgetUnused();

    Decoder m_decode;
    mutable std::mutex m_mutex;
    QHash<QString, std::weak_ptr<const std::shared_future<Image>>> m_entries;
    int m_decodes = 0;
    static constexpr qsizetype kFirstSweep = 64;
    qsizetype m_sweepAt = kFirstSweep;
};

} // namespace pakuma::cli
