/*
 * Wraps a decoded QImage so that its rows can be read as 32-bit words, converting any other format
 * once to RGB32 or ARGB32. WithPart builds on that constructor for pictures of which only chosen
 * rows and columns were decoded. It fills tables that map the full picture's coordinates to the
 * kept pixels.
 */
#include "platform/codecs/image.h"

namespace pakuma {

Image::Image(QImage decoded)
{
    // A null picture leaves the image empty, with no rows to address.
    if (decoded.isNull())
        return;
    switch (decoded.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        m_image = std::move(decoded);
        break;
    default:
        // Non-premultiplied ARGB keeps each pixel's own colour where alpha is
        // below 255, so ignoring alpha shows the stored colour unchanged.
        m_image = decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
        break;
    }
    // Taken only after m_image holds its final pixels; the stride counts words because these
    // formats' rows are whole 32-bit words.
    m_bits = reinterpret_cast<const std::uint32_t*>(m_image.constBits());
    m_stride = m_image.bytesPerLine() / 4;
}

Image Image::WithPart(QImage kept, QSize full, std::span<const std::int32_t> rows, std::span<const std::int32_t> columns)
{
    Image image(std::move(kept));
    if (image.IsEmpty() || full.isEmpty())
        return image;
    image.m_fullWidth = full.width();
    image.m_rowTable.assign(static_cast<std::size_t>(full.height()), nullptr);
    // Row i of kept becomes full row rows[i]: rows {3, 10} point full rows 3 and 10 at kept rows 0
    // and 1, and every other entry stays null.
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(image.m_image.height()); ++i)
        image.m_rowTable[static_cast<std::size_t>(rows[i])] = image.m_bits + static_cast<std::int64_t>(i) * image.m_stride;
    if (!columns.empty()) {
        // Columns that were not kept map to -1.
        image.m_columnMap.assign(static_cast<std::size_t>(full.width()), -1);
        for (std::size_t j = 0; j < columns.size(); ++j)
            image.m_columnMap[static_cast<std::size_t>(columns[j])] = static_cast<std::int32_t>(j);
    }
    return image;
}

} // namespace pakuma
