#include "app/faces/reduced_copies.h"

#include "platform/codecs/image_loader.h"

#include <algorithm>
#include <cstdint>

namespace pakuma {
namespace {

std::int64_t DividedUp(std::int64_t length, int factor) { return (length + factor - 1) / factor; }

} // namespace

int ReductionFor(QSize size, QSize least)
{
    if (least.isEmpty())
        return 1;
    for (const int factor : {8, 4, 2})
        if (DividedUp(size.width(), factor) >= least.width() && DividedUp(size.height(), factor) >= least.height())
            return factor;
    return 1;
}

ReducedCopies::ReducedCopies(Decoder decode, Reducible reducible)
    : m_decode(decode ? std::move(decode) : Decoder([](const QString& path, QSize least) { return LoadImage(path, {.leastSize = least}); }))
    , m_reducible(reducible ? std::move(reducible) : Reducible(DecodesReduced))
{
}

Image ReducedCopies::Get(const QString& path, const Image& full, QSize least)
{
    const int reduction = full.IsEmpty() ? 1 : ReductionFor({full.Width(), full.Height()}, least);
    if (reduction == 1)
        return full;
    const qint64 source = full.ToQImage().cacheKey();
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) {
        return k.source == source && k.reduction == reduction;
    });
    if (kept != m_kept.end()) {
        std::rotate(kept, kept + 1, m_kept.end());
        return m_kept.back().copy;
    }
    // Other formats are read whole by every renderer; the full decode is
    // what a fresh one would give.
    const Image copy = m_reducible(path) ? m_decode(path, least) : full;
    // A file that went or changed since its full decode was checked is
    // tried again at the next render; until then the full decode serves.
    if (copy.IsEmpty())
        return full;
    if (m_kept.size() == kKept)
        m_kept.erase(m_kept.begin());
    m_kept.push_back({source, reduction, copy});
    return copy;
}

} // namespace pakuma
