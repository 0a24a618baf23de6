#pragma once

#include "app/faces/face_image_cache.h"
#include "app/faces/reduced_copies.h"
#include "platform/files/file_name.h"
#include "render/box_renderer.h"
#include "render/message_sink.h"

#include <map>

namespace pakuma {

// The window's renderer: it takes face images from the cache of the faces
// in use, so that a render decodes only files that changed. The cache
// holds them at full size; in smooth mode a JPEG face is read reduced, as
// a renderer that decodes at every render reads it, once per image and
// reduction.
class CachedFaceRenderer : public CBoxRenderer {
public:
    explicit CachedFaceRenderer(FaceImageCache& faces)
        : m_faces(faces)
    {
    }

    // What stands beneath a message of the last render that a face could
    // not be loaded: the file and why; empty for any other message.
    QString LoadFailureDetails(const QString& message) const
    {
        const QString& path = message == kMsgCantLoadLeft ? LeftImagePath()
            : message == kMsgCantLoadRight                 ? RightImagePath()
            : message == kMsgCantLoadTop                   ? TopImagePath()
                                                           : QString();
        if (path.isEmpty())
            return {};
        const auto it = m_problems.find(path);
        const QString reason = it == m_problems.end() ? QString() : LoadProblemText(it->second);
        const QString shown = ShownFileName(path);
        return reason.isEmpty() ? shown : shown + QLatin1Char('\n') + reason;
    }

protected:
    Image LoadFaceImage(const QString& path, QSize leastSize) const override
    {
        Image image = m_reduced.Get(path, m_faces.Get(path), leastSize);
        std::erase_if(m_problems, [this](const auto& kept) {
            return kept.first != LeftImagePath() && kept.first != RightImagePath() && kept.first != TopImagePath();
        });
        m_problems.insert_or_assign(path, image.Problem());
        return image;
    }

private:
    const QString& TopImagePath() const
    {
        static const QString none;
        return View3D() ? View3D()->topImage : none;
    }

    FaceImageCache& m_faces;
    mutable ReducedCopies m_reduced; // used by one render at a time
    mutable std::map<QString, LoadProblem> m_problems; // of the faces loaded by the last render
};

} // namespace pakuma
