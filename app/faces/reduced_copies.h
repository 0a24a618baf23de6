#pragma once

#include "platform/codecs/image.h"

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace pakuma {

// The largest of 8, 4, 2 and 1 by which an image of `size` can be divided
// (each side rounded up) and still be at least `least` both ways, as a
// JPEG decode reduces; 1 for an empty `least`.
int ReductionFor(QSize size, QSize least);

// Faces for smooth mode beside full-size decodes that are kept (the
// window's): a JPEG face is decoded again reduced, as far as `least`
// allows, exactly as a renderer that decodes every time reads it, so that
// both draw the same picture. Each copy is kept while its image and
// reduction stay the same, so that a render that reuses a face finds the
// very same image.
class ReducedCopies {
public:
    using Decoder = std::function<Image(const QString& path, QSize least)>;
    using Reducible = std::function<bool(const QString& path)>;

    // By default LoadImage with a least size, and DecodesReduced.
    explicit ReducedCopies(Decoder decode = {}, Reducible reducible = {});

    // The face of `path` for smooth mode, given its full-size decode: a
    // reduced decode where the file allows one, otherwise `full` itself.
    Image Get(const QString& path, const Image& full, QSize least);

private:
    struct Kept {
        qint64 source = 0; // the full decode's key
        int reduction = 1;
        Image copy;
    };
    static constexpr std::size_t kKept = 2; // one per face

    Decoder m_decode;
    Reducible m_reducible;
    std::vector<Kept> m_kept; // the newest use last
};

} // namespace pakuma
