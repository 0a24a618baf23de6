// PNG through libpng, read from the device. libpng's own errors decide:
// image data that ends before the last row is an error; what follows the
// last row is never read. Nothing is printed.
#include "platform/codecs/face_decoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace pakuma {
namespace {

// zlib's deflate stores at most this many bytes in one.
constexpr std::uint64_t kDeflateRatio = 1032;
// Ancillary chunks are kept below this size even in a small file.
constexpr png_alloc_size_t kChunkFloor = 8 * 1024 * 1024;

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

void ReadDevice(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (in->read(reinterpret_cast<char*>(out), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "file ends early");
}

// Text, palettes for other uses and times change no pixel: they are
// skipped, unallocated, however long they claim to be. A profile is read
// within the chunk limit.
constexpr png_byte kIgnored[] = "tEXt\0zTXt\0iTXt\0sPLT\0eXIf\0tIME\0pCAL\0sCAL\0hIST\0";

class PngDecoder final : public FaceDecoder {
public:
    explicit PngDecoder(QIODevice& in)
        : m_in(in)
    {
    }
    ~PngDecoder() override
    {
        if (m_png)
            png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    }
    PngDecoder(const PngDecoder&) = delete;
    PngDecoder& operator=(const PngDecoder&) = delete;

    LoadProblem ReadHeader() override
    {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        if (!m_png)
            return LoadProblem::TooLarge;
        m_info = png_create_info_struct(m_png);
        if (!m_info)
            return LoadProblem::TooLarge;
        if (setjmp(png_jmpbuf(m_png)))
            return LoadProblem::DamagedPng;
        png_set_read_fn(m_png, &m_in, ReadDevice);
        png_set_benign_errors(m_png, 1);
        png_set_user_limits(m_png, 0x7FFFFFFF, 0x7FFFFFFF);
        png_set_chunk_cache_max(m_png, 128);
        png_set_chunk_malloc_max(m_png, std::max<png_alloc_size_t>(kChunkFloor, static_cast<png_alloc_size_t>(m_in.size())));
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, kIgnored, static_cast<int>(sizeof kIgnored / 5));
        png_read_info(m_png, m_info);
        ReadColour();
        SetUpTransforms();
        return LoadProblem::None;
    }

    QSize Size() const override
    {
        return {static_cast<int>(png_get_image_width(m_png, m_info)), static_cast<int>(png_get_image_height(m_png, m_info))};
    }
    QImage::Format PixelFormat() const override { return m_format; }

    std::uint64_t LeastBytes() const override
    {
        const std::uint64_t rows = png_get_image_height(m_png, m_info);
        const std::uint64_t filtered = rows * (m_storedRowBytes + 1);
        return (filtered + kDeflateRatio - 1) / kDeflateRatio;
    }

    LoadProblem ReadPixels(QImage* image) override
    {
        if (setjmp(png_jmpbuf(m_png)))
            return LoadProblem::DamagedPng;
        const int height = static_cast<int>(png_get_image_height(m_png, m_info));
        for (int pass = 0; pass < m_passes; ++pass)
            for (int y = 0; y < height; ++y) {
                png_read_row(m_png, image ? image->scanLine(y) : m_row.data(), nullptr);
                if (pass == m_passes - 1)
                    RowsDone(y + 1);
            }
        return LoadProblem::None;
    }

    // The chunks after the last row, through IEND; a damaged one ends the data.
    std::uint64_t DataEnd() override
    {
        if (!setjmp(png_jmpbuf(m_png)))
            png_read_end(m_png, nullptr);
        return std::uint64_t(m_in.pos());
    }

    FaceColour Colour() const override { return m_colour; }

private:
    // The sRGB chunk, else the profile, else gamma and chromaticities.
    // libpng drops a profile that does not fit the colour type.
    void ReadColour()
    {
        const int type = png_get_color_type(m_png, m_info);
        m_colour.stored = type & PNG_COLOR_MASK_COLOR ? StoredColours::Rgb : StoredColours::Grey;
        if (png_get_valid(m_png, m_info, PNG_INFO_sRGB)) {
            m_colour.srgb = true;
            return;
        }
        png_charp name = nullptr;
        int compression = 0;
        png_bytep profile = nullptr;
        png_uint_32 length = 0;
        if (png_get_iCCP(m_png, m_info, &name, &compression, &profile, &length) == PNG_INFO_iCCP) {
            m_colour.profile = QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(length));
            return;
        }
        double gamma = 0;
        if (png_get_gAMA(m_png, m_info, &gamma) == PNG_INFO_gAMA)
            m_colour.gamma = gamma;
        double c[8] = {};
        if (png_get_cHRM(m_png, m_info, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]) == PNG_INFO_cHRM)
            m_colour.chromaticities = Chromaticities{{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}};
    }

    // Every kind of PNG comes out as 8-bit BGRA words, or as 16-bit RGBA
    // when it has 16 bits per channel; colours stay as stored.
    void SetUpTransforms()
    {
        const int type = png_get_color_type(m_png, m_info);
        const int depth = png_get_bit_depth(m_png, m_info);
        m_storedRowBytes = png_get_rowbytes(m_png, m_info);
        const bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(m_png, m_info, PNG_INFO_tRNS);
        if (type == PNG_COLOR_TYPE_PALETTE)
            png_set_palette_to_rgb(m_png);
        if (!(type & PNG_COLOR_MASK_COLOR)) {
            if (depth < 8)
                png_set_expand_gray_1_2_4_to_8(m_png);
            png_set_gray_to_rgb(m_png);
        }
        if (png_get_valid(m_png, m_info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(m_png);
        if (depth == 16) {
            if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
                png_set_swap(m_png);
            png_set_filler(m_png, 0xFFFF, PNG_FILLER_AFTER);
            m_format = alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
        } else {
            if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
                png_set_bgr(m_png);
            else
                png_set_swap_alpha(m_png);
            png_set_filler(m_png, 0xFF, Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
            m_format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        }
        m_passes = png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        m_row.resize(png_get_rowbytes(m_png, m_info));
    }

    QIODevice& m_in;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    QImage::Format m_format = QImage::Format_RGB32;
    int m_passes = 1;
    std::uint64_t m_storedRowBytes = 0;
    std::vector<png_byte> m_row;
    FaceColour m_colour;
};

} // namespace

std::unique_ptr<FaceDecoder> MakePngDecoder(QIODevice& in) { return std::make_unique<PngDecoder>(in); }

} // namespace pakuma
