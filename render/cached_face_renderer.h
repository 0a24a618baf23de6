#pragma once

#include "platform/face_image_cache.h"
#include "platform/reduced_copies.h"
#include "render/box_renderer.h"

namespace pakuma {

// The window's renderer: it takes face images from the cache of the two
// faces in use, so that a render decodes only files that changed. The cache
// holds them at full size; in smooth mode a JPEG face is read reduced, as
// a renderer that decodes at every render reads it, once per image and
// reduction.
class CachedFaceRenderer : public CBoxRenderer {
public:
    explicit CachedFaceRenderer(FaceImageCache& faces)
        : m_faces(faces)
    {
    }

protected:
    Image LoadFaceImage(const QString& path, QSize leastSize) const override
    {
        return m_reduced.Get(path, m_faces.Get(path), leastSize);
    }

private:
    FaceImageCache& m_faces;
    mutable ReducedCopies m_reduced; // used by one render at a time
};

} // namespace pakuma
