// BMP: the header is checked here in unsigned 64-bit arithmetic, then Qt's
// reader decodes from the device. Uncompressed rows have a known length;
// compressed (RLE) data is walked first and must reach its last row.
#include "platform/codecs/face_decoder.h"

#include "platform/codecs/image_loader.h"

#include <QImageReader>
#include <QtEndian>

#include <array>
#include <cstdlib>

namespace pakuma {
namespace {

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

// Bytes read one at a time from a buffered device.
class ByteReader {
public:
    explicit ByteReader(QIODevice& in)
        : m_in(in)
    {
    }
    bool Next(std::uint8_t& out)
    {
        if (m_pos == m_size) {
            const qint64 n = m_in.read(reinterpret_cast<char*>(m_buffer.data()), static_cast<qint64>(m_buffer.size()));
            if (n <= 0)
                return false;
            m_size = static_cast<std::size_t>(n);
            m_pos = 0;
        }
        out = m_buffer[m_pos++];
        return true;
    }
    bool Skip(std::uint32_t count)
    {
        std::uint8_t ignored = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            if (!Next(ignored))
                return false;
        return true;
    }

private:
    QIODevice& m_in;
    std::array<std::uint8_t, 64 * 1024> m_buffer{};
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
};

class BmpDecoder final : public FaceDecoder {
public:
    explicit BmpDecoder(QIODevice& in)
        : m_in(in)
    {
    }

    LoadProblem ReadHeader() override
    {
        const QByteArray head = m_in.peek(54);
        if (head.size() < 26)
            return LoadProblem::DamagedBmp;
        const auto* p = reinterpret_cast<const uchar*>(head.constData());
        m_offset = qFromLittleEndian<std::uint32_t>(p + 10);
        const std::uint32_t headerSize = qFromLittleEndian<std::uint32_t>(p + 14);
        if (headerSize == 12) { // the oldest header: 16-bit sizes, no compression
            m_width = qFromLittleEndian<std::uint16_t>(p + 18);
            m_height = qFromLittleEndian<std::uint16_t>(p + 20);
            m_bits = qFromLittleEndian<std::uint16_t>(p + 24);
        } else {
            if (head.size() < 54 || headerSize < 40)
                return LoadProblem::DamagedBmp;
            m_width = qFromLittleEndian<std::int32_t>(p + 18);
            m_height = std::llabs(std::int64_t{qFromLittleEndian<std::int32_t>(p + 22)});
            m_bits = qFromLittleEndian<std::uint16_t>(p + 28);
            m_compression = qFromLittleEndian<std::uint32_t>(p + 30);
        }
        if (m_width <= 0 || m_height <= 0 || m_width > 0x7FFFFFFF || m_height > 0x7FFFFFFF)
            return LoadProblem::DamagedBmp;
        switch (m_compression) {
        case kRgb:
        case kBitFields:
        case kAlphaBitFields:
            return m_bits == 0 || m_bits > 32 ? LoadProblem::DamagedBmp : LoadProblem::None;
        case kRle8:
            return m_bits == 8 ? LoadProblem::None : LoadProblem::DamagedBmp;
        case kRle4:
            return m_bits == 4 ? LoadProblem::None : LoadProblem::DamagedBmp;
        default:
            return LoadProblem::Unsupported; // JPEG or PNG inside a BMP
        }
    }

    QSize Size() const override { return {static_cast<int>(m_width), static_cast<int>(m_height)}; }
    QImage::Format PixelFormat() const override { return QImage::Format_Invalid; }

    // Uncompressed rows are padded to whole 32-bit words; RLE spends at
    // least two bytes on every 255 pixels of a row.
    std::uint64_t LeastBytes() const override
    {
        const std::uint64_t w = std::uint64_t(m_width);
        const std::uint64_t h = std::uint64_t(m_height);
        if (m_compression == kRle8 || m_compression == kRle4)
            return std::uint64_t{m_offset} + (w + 254) / 255 * 2 * h;
        return std::uint64_t{m_offset} + (w * m_bits + 31) / 32 * 4 * h;
    }

    LoadProblem ReadPixels(QImage* image) override
    {
        if ((m_compression == kRle8 || m_compression == kRle4) && !RleReachesTheEnd())
            return LoadProblem::DamagedBmp;
        if (!image)
            return LoadProblem::None;
        if (!m_in.seek(0))
            return LoadProblem::Unreadable;
        QImageReader::setAllocationLimit(kImageAllocationLimitMb);
        QImageReader reader(&m_in, "bmp");
        reader.setAutoTransform(false);
        return reader.read(image) ? LoadProblem::None : LoadProblem::DamagedBmp;
    }

private:
    // Follows the run-length codes from the pixel data's start: the data is
    // whole when it codes every pixel of every row (runs, literal pixels and
    // moves to the right) up to the last one. Rows ended early, moves that
    // skip rows and an early end of bitmap leave pixels the data never
    // fills.
    bool RleReachesTheEnd()
    {
        if (!m_in.seek(m_offset))
            return false;
        ByteReader bytes(m_in);
        std::int64_t row = 0;
        std::int64_t x = 0;
        const std::int64_t lastRow = m_height - 1;
        std::uint8_t count = 0;
        std::uint8_t code = 0;
        while (bytes.Next(count) && bytes.Next(code)) {
            if (count > 0) { // a run of one colour
                x += count;
            } else if (code == 0 || code == 1) { // end of line, end of bitmap
                if (x < m_width || (code == 1 && row != lastRow))
                    return false;
                if (code == 1 || ++row > lastRow)
                    return true;
                x = 0;
            } else if (code == 2) { // move right and up
                std::uint8_t dx = 0;
                std::uint8_t dy = 0;
                if (!bytes.Next(dx) || !bytes.Next(dy) || dy != 0)
                    return false;
                x += dx;
            } else { // literal pixels, padded to a 16-bit boundary
                const std::uint32_t stored = m_compression == kRle8 ? code : (code + 1u) / 2;
                if (!bytes.Skip(stored + (stored & 1)))
                    return false;
                x += code;
            }
        }
        return false;
    }

    QIODevice& m_in;
    std::uint32_t m_offset = 0;
    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
    std::uint32_t m_bits = 0;
    std::uint32_t m_compression = kRgb;
};

} // namespace

std::unique_ptr<FaceDecoder> MakeBmpDecoder(QIODevice& in) { return std::make_unique<BmpDecoder>(in); }

} // namespace pakuma
