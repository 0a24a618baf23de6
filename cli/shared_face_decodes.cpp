#include "cli/shared_face_decodes.h"


#include "platform/codecs/image_loader.h"
#include "platform/files/file_name.h"


#include <algorithm>

namespace pakuma::cli {

SharedFaceDecodes::SharedFaceDecodes(Decoder decode)
    : m_decode(std::move(decode))
{
}

SharedFaceDecodes::Handle SharedFaceDecodes::Get(const QString& path, Orientation orientation, QSize least)
{
    // The orientation is part of the key: a file turned upright for one row
    // is not the image another row asks to see as stored. So is the least
    // size of a file that decodes reduced; other files are read whole for
    // every row.
    if (!least.isEmpty() && !DecodesReduced(path))
        least = QSize();
    const QString key = AbsoluteFileName(path)
        + (orientation == Orientation::FromExif ? QStringLiteral("\n(upright)") : QString())
        + (least.isEmpty() ? QString() : QStringLiteral("\n(at least %1x%2)").arg(least.width()).arg(least.height()));
    std::promise<Image> promise;
    Handle entry;
    {
        const std::lock_guard lock(m_mutex);
        entry = m_entries.value(key).lock();
        if (entry)
            return entry;
        ForgetUnused();
        entry = std::make_shared<const std::shared_future<Image>>(promise.get_future().share());
        m_entries.insert(key, entry);
        ++m_decodes;
    }
    // Decoded outside the lock, so other images decode at the same time; a
    // decoder that throws (out of memory) gives an unreadable image rather
    // than leaving the waiting rows without an answer.
    try {
        promise.set_value(m_decode(path, orientation, least));
    } catch (...) {
        promise.set_value(Image());
    }
    return entry;
}

int SharedFaceDecodes::Decodes() const
{
    const std::lock_guard lock(m_mutex);
    return m_decodes;
}

void SharedFaceDecodes::ForgetUnused()
{
    // Dropped in bulk, once the table has doubled since the last sweep, so
    // the sweeps cost as much as the insertions.
    if (m_entries.size() < m_sweepAt)
        return;
    m_entries.removeIf([](const auto& item) { return item.value().expired(); });
    m_sweepAt = std::max<qsizetype>(kFirstSweep, 2 * m_entries.size());
}

} // namespace pakuma::cli
