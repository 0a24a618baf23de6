#pragma once

#include "platform/face_image_cache.h"
#include "render/box_renderer.h"

namespace pakuma {

// The window's renderer: it takes face images from the cache of the two
// faces in use, so that a render decodes only files that changed.
class CachedFaceRenderer : public CBoxRenderer {
public:
    explicit CachedFaceRenderer(FaceImageCache& faces)
        : m_faces(faces)
    {
    }

protected:
    Image LoadFaceImage(const QString& path, QSize /*leastSize*/) const override { return m_faces.Get(path); }

private:
    FaceImageCache& m_faces;
};

} // namespace pakuma
