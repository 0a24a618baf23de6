// The first frame of a GIF through giflib's record reading, from the
// device. The frame is whole when giflib hands over every one of its rows;
// what follows (further frames, a trailer or none) is never read.
#include "platform/codecs/face_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace pakuma {
namespace {

// A pixel with this value keeps the colour under it: no alpha, white.
constexpr QRgb kTransparent = 0x00FFFFFF;
// One LZW code stands for at most this many pixels and costs at least a bit.
constexpr std::uint64_t kPixelsPerCode = 4096;

int ReadDevice(GifFileType* gif, GifByteType* out, int length)
{
    const qint64 n = static_cast<QIODevice*>(gif->UserData)->read(reinterpret_cast<char*>(out), length);
    return n < 0 ? 0 : static_cast<int>(n);
}

class GifDecoder final : public FaceDecoder {
public:
    explicit GifDecoder(QIODevice& in)
        : m_in(in)
    {
    }
    ~GifDecoder() override
    {
        int error = 0;
        if (m_gif)
            DGifCloseFile(m_gif, &error);
    }
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    LoadProblem ReadHeader() override
    {
        int error = 0;
        m_gif = DGifOpen(&m_in, ReadDevice, &error);
        if (!m_gif)
            return LoadProblem::DamagedGif;
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(m_gif, &type) != GIF_OK)
                return LoadProblem::DamagedGif;
            if (type == IMAGE_DESC_RECORD_TYPE)
                break;
            if (type != EXTENSION_RECORD_TYPE || !ReadExtension())
                return LoadProblem::DamagedGif;
        }
        if (DGifGetImageDesc(m_gif) != GIF_OK)
            return LoadProblem::DamagedGif;
        const GifImageDesc& frame = m_gif->Image;
        if (frame.Width <= 0 || frame.Height <= 0)
            return LoadProblem::DamagedGif;
        PlaceOnScreen(frame);
        return LoadProblem::None;
    }

    QSize Size() const override { return {m_width, m_height}; }
    QImage::Format PixelFormat() const override
    {
        return m_transparent >= 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }

    // The data must cover the frame; a screen far larger than the frame
    // has already been cut down to it.
    std::uint64_t LeastBytes() const override
    {
        const std::uint64_t frame = std::uint64_t(m_gif->Image.Width) * std::uint64_t(m_gif->Image.Height);
        const std::uint64_t screen = std::uint64_t(m_width) * std::uint64_t(m_height);
        return Blocks8((std::max(frame, screen) + kPixelsPerCode - 1) / kPixelsPerCode);
    }

    LoadProblem ReadPixels(QImage* image) override
    {
        const GifImageDesc& frame = m_gif->Image;
        if (image)
            FillBackground(*image);
        std::vector<GifPixelType> row(static_cast<std::size_t>(frame.Width));
        // Interlaced frames store every 8th row from 0, every 8th from 4,
        // every 4th from 2, then every 2nd from 1.
        static constexpr int kStart[] = {0, 4, 2, 1};
        static constexpr int kStep[] = {8, 8, 4, 2};
        const int passes = frame.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const int start = frame.Interlace ? kStart[pass] : 0;
            const int step = frame.Interlace ? kStep[pass] : 1;
            for (int y = start; y < frame.Height; y += step) {
                if (DGifGetLine(m_gif, row.data(), frame.Width) != GIF_OK)
                    return LoadProblem::DamagedGif;
                if (image)
                    PutRow(*image, frame.Top + y, row);
            }
        }
        return LoadProblem::None;
    }

    // Walks the records after the first frame to the trailer; where they
    // stop making sense, the data ends too.
    std::uint64_t DataEnd() override
    {
        char type = 0;
        while (m_in.getChar(&type)) {
            if (type == ';')
                return std::uint64_t(m_in.pos());
            if (type == '!' ? !m_in.skip(1) : type != ',' || !SkipFrameHeader())
                break;
            if (!SkipSubBlocks())
                break;
        }
        return std::uint64_t(m_in.pos());
    }

private:
    // The descriptor of a later frame, its colour table and code size.
    bool SkipFrameHeader()
    {
        const QByteArray descriptor = m_in.read(9);
        if (descriptor.size() != 9)
            return false;
        const auto packed = static_cast<std::uint8_t>(descriptor[8]);
        const qint64 table = (packed & 0x80) ? 3 << ((packed & 7) + 1) : 0;
        return m_in.skip(table + 1) == table + 1;
    }

    bool SkipSubBlocks()
    {
        char length = 0;
        while (m_in.getChar(&length) && length != 0) {
            const auto n = static_cast<qint64>(static_cast<std::uint8_t>(length));
            if (m_in.skip(n) != n)
                return false;
        }
        return length == 0;
    }

    // Extensions before the frame are skipped, except the transparent colour.
    bool ReadExtension()
    {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(m_gif, &code, &block) != GIF_OK)
            return false;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            m_transparent = (block[1] & 1) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(m_gif, &block) != GIF_OK)
                return false;
        return true;
    }

    // The picture is the logical screen, unless it is absurdly larger than
    // the frame or missing, as other readers judge it.
    void PlaceOnScreen(const GifImageDesc& frame)
    {
        m_width = m_gif->SWidth;
        m_height = m_gif->SHeight;
        if (m_width / 10 > std::max(frame.Width, 200))
            m_width = 0;
        if (m_height / 10 > std::max(frame.Height, 200))
            m_height = 0;
        if (m_width <= 0)
            m_width = frame.Left + frame.Width;
        if (m_height <= 0)
            m_height = frame.Top + frame.Height;
        const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : m_gif->SColorMap;
        if (map) {
            for (int i = 0; i < map->ColorCount; ++i) {
                const GifColorType& c = map->Colors[i];
                m_colours[static_cast<std::size_t>(i)] = qRgb(c.Red, c.Green, c.Blue);
            }
            m_colourCount = map->ColorCount;
        }
        if (m_transparent >= 0)
            m_colours[static_cast<std::size_t>(m_transparent)] &= kTransparent;
    }

    QRgb Colour(int index) const
    {
        return index < m_colourCount ? m_colours[static_cast<std::size_t>(index)] : kTransparent;
    }

    // A frame smaller than the screen lies on the transparent colour, or on
    // the background colour of the screen's colour table (not the frame's
    // own table, whose colours may differ).
    void FillBackground(QImage& image) const
    {
        const GifImageDesc& frame = m_gif->Image;
        image.fill(0);
        const bool covers = frame.Left == 0 && frame.Top == 0 && frame.Width >= m_width && frame.Height >= m_height;
        if (covers)
            return;
        if (m_transparent >= 0)
            image.fill(Colour(m_transparent));
        else if (m_gif->SColorMap)
            image.fill(ScreenColour(m_gif->SBackGroundColor));
    }

    QRgb ScreenColour(int index) const
    {
        const ColorMapObject* screen = m_gif->SColorMap;
        if (index >= screen->ColorCount)
            return kTransparent;
        const GifColorType& c = screen->Colors[index];
        return qRgb(c.Red, c.Green, c.Blue);
    }

    void PutRow(QImage& image, int y, const std::vector<GifPixelType>& row) const
    {
        const int left = m_gif->Image.Left;
        if (y >= m_height || left >= m_width)
            return;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int count = std::min<int>(static_cast<int>(row.size()), m_width - left);
        for (int x = 0; x < count; ++x)
            out[left + x] = Colour(row[static_cast<std::size_t>(x)]);
    }

    QIODevice& m_in;
    GifFileType* m_gif = nullptr;
    int m_transparent = -1;
    int m_width = 0;
    int m_height = 0;
    std::array<QRgb, 256> m_colours{};
    int m_colourCount = 0;
};

} // namespace

std::unique_ptr<FaceDecoder> MakeGifDecoder(QIODevice& in) { return std::make_unique<GifDecoder>(in); }

} // namespace pakuma
