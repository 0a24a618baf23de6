// The first frame of a WebP file (still or animated, lossy or lossless)
// through libwebp's demuxer and decoder. The RIFF header says how long the
// file is; the whole of it is read before the frame is looked at, as
// libwebp decodes from memory.
#include "platform/codecs/face_decoder.h"
#include "platform/codecs/webp_encoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <QtEndian>

#include <cstring>

namespace pakuma {
namespace {

constexpr int kRiffHeaderBytes = 12;

class WebpDecoder final : public FaceDecoder {
public:
    explicit WebpDecoder(QIODevice& in)
        : m_in(in)
    {
    }
    ~WebpDecoder() override { WebPDemuxDelete(m_demux); }
    WebpDecoder(const WebpDecoder&) = delete;
    WebpDecoder& operator=(const WebpDecoder&) = delete;

    LoadProblem ReadHeader() override
    {
        const QByteArray head = m_in.peek(kRiffHeaderBytes);
        if (head.size() < kRiffHeaderBytes)
            return LoadProblem::DamagedWebp;
        m_fileBytes = std::uint64_t(qFromLittleEndian<quint32>(head.constData() + 4)) + 8;
        // Never more than the device holds, whatever the header claims.
        const qint64 available = m_in.isSequential() ? qint64(m_fileBytes) : m_in.size() - m_in.pos();
        m_data = m_in.read(std::min<qint64>(qint64(m_fileBytes), available));
        if (std::uint64_t(m_data.size()) < m_fileBytes)
            return LoadProblem::DamagedWebp;
        const WebPData data{reinterpret_cast<const uint8_t*>(m_data.constData()), std::size_t(m_data.size())};
        m_demux = WebPDemux(&data);
        if (!m_demux || !WebPDemuxGetFrame(m_demux, 1, &m_frame))
            return LoadProblem::DamagedWebp;
        m_width = int(WebPDemuxGetI(m_demux, WEBP_FF_CANVAS_WIDTH));
        m_height = int(WebPDemuxGetI(m_demux, WEBP_FF_CANVAS_HEIGHT));
        const bool inside = m_frame.x_offset >= 0 && m_frame.y_offset >= 0 && m_frame.width > 0
            && m_frame.height > 0 && m_frame.x_offset + m_frame.width <= m_width
            && m_frame.y_offset + m_frame.height <= m_height;
        if (m_width <= 0 || m_height <= 0 || m_width > kMostWebpSide || m_height > kMostWebpSide || !inside)
            return LoadProblem::DamagedWebp;
        ReadProfile();
        return LoadProblem::None;
    }

    QSize Size() const override { return {m_width, m_height}; }

    // A first frame that leaves part of the canvas uncovered leaves it clear.
    QImage::Format PixelFormat() const override
    {
        const bool covers = m_frame.width == m_width && m_frame.height == m_height;
        return m_frame.has_alpha || !covers ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }

    // Lossless data can be tiny for a large picture; the file must hold all
    // that its RIFF header declares.
    std::uint64_t LeastBytes() const override { return m_fileBytes; }
    // libwebp decodes a lossless frame through a buffer of 32-bit pixels.
    std::uint64_t WorkBytes() const override { return std::uint64_t(m_frame.width) * std::uint64_t(m_frame.height) * 4; }
    std::uint64_t DataEnd() override { return m_fileBytes; }

    LoadProblem ReadPixels(QImage* image) override
    {
        if (!m_frame.complete)
            return LoadProblem::DamagedWebp;
        if (!image)
            return WebPGetInfo(m_frame.fragment.bytes, m_frame.fragment.size, nullptr, nullptr) ? LoadProblem::None
                                                                                                 : LoadProblem::DamagedWebp;
        if (m_frame.width != m_width || m_frame.height != m_height)
            image->fill(Qt::transparent);
        uchar* first = image->scanLine(m_frame.y_offset) + std::size_t(m_frame.x_offset) * 4;
        const int stride = int(image->bytesPerLine());
        const std::size_t bytes = std::size_t(stride) * std::size_t(m_frame.height - 1) + std::size_t(m_frame.width) * 4;
        // A QRgb is B, G, R, A in memory here, A, R, G, B on a big-endian machine.
        const uint8_t* out = QSysInfo::ByteOrder == QSysInfo::LittleEndian
            ? WebPDecodeBGRAInto(m_frame.fragment.bytes, m_frame.fragment.size, first, bytes, stride)
            : WebPDecodeARGBInto(m_frame.fragment.bytes, m_frame.fragment.size, first, bytes, stride);
        return out ? LoadProblem::None : LoadProblem::DamagedWebp;
    }

    FaceColour Colour() const override { return m_colour; }

private:
    void ReadProfile()
    {
        WebPChunkIterator chunk;
        if (WebPDemuxGetChunk(m_demux, "ICCP", 1, &chunk)) {
            m_colour.profile = QByteArray(reinterpret_cast<const char*>(chunk.chunk.bytes), qsizetype(chunk.chunk.size));
            WebPDemuxReleaseChunkIterator(&chunk);
        }
    }

    QIODevice& m_in;
    QByteArray m_data;
    WebPDemuxer* m_demux = nullptr;
    WebPIterator m_frame{};
    std::uint64_t m_fileBytes = 0;
    int m_width = 0;
    int m_height = 0;
    FaceColour m_colour;
};

} // namespace

std::unique_ptr<FaceDecoder> MakeWebpDecoder(QIODevice& in) { return std::make_unique<WebpDecoder>(in); }

} // namespace pakuma
