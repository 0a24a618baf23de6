#pragma once

#include <QImage>

#include <cstdint>

namespace pakuma {

// A decoded picture whose rows are 0x??RRGGBB words; the top byte (alpha)
// is never looked at. An image that failed to load is empty (0 x 0).
class Image {
public:
    Image() = default;
    explicit Image(QImage decoded);

    bool IsEmpty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    const std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<const std::uint32_t*>(m_image.constScanLine(y));
    }

    const QImage& ToQImage() const { return m_image; }

private:
    QImage m_image;
};

} // namespace pakuma
