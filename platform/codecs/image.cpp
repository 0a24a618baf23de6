#include "platform/codecs/image.h"

namespace pakuma {

Image::Image(QImage decoded)
{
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
    m_bits = reinterpret_cast<const std::uint32_t*>(m_image.constBits());
    m_stride = m_image.bytesPerLine() / 4;
}

} // namespace pakuma
