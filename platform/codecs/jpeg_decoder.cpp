// JPEG through libjpeg, read from the device in chunks. Whether the first
// frame is whole is decided by the decoder's own signals: its warnings about
// corrupt entropy data, and, where those stay silent (scans buffered before
// output, arithmetic coding), whether the data really reached its end.
#include "platform/codecs/face_decoder.h"
#include "platform/codecs/image_loader.h"

#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>
// after jpeglib.h, whose configuration decides which codes exist
#include <jerror.h>

#include <array>
#include <csetjmp>
#include <cstdlib>
#include <vector>

namespace pakuma {
namespace {

constexpr std::size_t kChunk = 64 * 1024;
// Real progressive files have about ten scans; each scan walks the whole
// coefficient buffer, so thousands of tiny ones would take minutes.
constexpr int kMaxScans = 200;

struct Source {
    jpeg_source_mgr pub{};
    QIODevice* in = nullptr;
    // Set when the decoder asked for bytes past the end of the file and got
    // a made-up end-of-image marker instead.
    bool endFaked = false;
    std::array<JOCTET, kChunk> buffer{};
};

struct Errors {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
    bool corrupt = false;
    bool tooManyScans = false;
    bool bogusProfile = false; // ICC chunks missing, doubled or out of order
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* src = reinterpret_cast<Source*>(info->src);
    qint64 n = src->in->read(reinterpret_cast<char*>(src->buffer.data()), kChunk);
    if (n <= 0) {
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
        src->endFaked = true;
    }
    src->pub.next_input_byte = src->buffer.data();
    src->pub.bytes_in_buffer = static_cast<std::size_t>(n);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    auto* src = reinterpret_cast<Source*>(info->src);
    auto left = static_cast<std::size_t>(count);
    while (left > src->pub.bytes_in_buffer) {
        left -= src->pub.bytes_in_buffer;
        FillInputBuffer(info);
    }
    src->pub.next_input_byte += left;
    src->pub.bytes_in_buffer -= left;
}

[[noreturn]] void ErrorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

// Warnings are recorded, never printed.
void EmitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* errors = reinterpret_cast<Errors*>(info->err);
    switch (errors->pub.msg_code) {
    case JWRN_HIT_MARKER:   // needed bits past the end of the scan's data
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:  // a restart marker missing or out of order
        errors->corrupt = true;
        break;
    case JWRN_BOGUS_ICC:
        errors->bogusProfile = true;
        break;
    default:
        break;
    }
}

void OutputMessage(j_common_ptr) {}

void Progress(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        reinterpret_cast<Errors*>(info->err)->tooManyScans = true;
        ErrorExit(info);
    }
}

class JpegDecoder final : public FaceDecoder {
public:
    explicit JpegDecoder(QIODevice& in)
    {
        m_source.in = &in;
        m_source.pub.init_source = InitSource;
        m_source.pub.fill_input_buffer = FillInputBuffer;
        m_source.pub.skip_input_data = SkipInputData;
        m_source.pub.resync_to_restart = jpeg_resync_to_restart;
        m_source.pub.term_source = TermSource;
        m_info.err = jpeg_std_error(&m_errors.pub);
        m_errors.pub.error_exit = ErrorExit;
        m_errors.pub.emit_message = EmitMessage;
        m_errors.pub.output_message = OutputMessage;
        m_progress.progress_monitor = Progress;
    }
    ~JpegDecoder() override
    {
        if (m_created)
            jpeg_destroy_decompress(&m_info);
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    LoadProblem ReadHeader() override
    {
        if (setjmp(m_errors.jump))
            return Failure();
        jpeg_create_decompress(&m_info);
        m_created = true;
        m_info.src = &m_source.pub;
        m_info.progress = &m_progress;
        // Coefficient buffers beyond this are refused rather than allocated.
        m_info.mem->max_memory_to_use = long{kImageAllocationLimitMb} * 1024 * 1024;
        jpeg_save_markers(&m_info, JPEG_APP0 + 2, 0xFFFF); // an ICC profile, in chunks
        if (jpeg_read_header(&m_info, TRUE) != JPEG_HEADER_OK)
            return LoadProblem::DamagedJpeg;
        ReadProfile();
        switch (m_info.num_components) {
        case 1:
            m_info.out_color_space = JCS_GRAYSCALE;
            m_format = QImage::Format_Grayscale8;
            break;
        case 3:
            m_info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
            break;
        case 4:
            m_info.out_color_space = JCS_CMYK;
            break;
        default:
            return LoadProblem::Unsupported;
        }
        jpeg_calc_output_dimensions(&m_info);
        m_row.resize(std::size_t{m_info.output_width} * static_cast<std::size_t>(m_info.out_color_components));
        return LoadProblem::None;
    }

    // libjpeg scales the inverse DCT by 1/2, 1/4 or 1/8 (at 1/8 each pixel
    // is its block's mean), which skips most of the decoding work.
    LoadProblem ReduceTo(QSize least) override
    {
        if (setjmp(m_errors.jump))
            return Failure();
        for (const unsigned denom : {8u, 4u, 2u, 1u}) {
            m_info.scale_num = 1;
            m_info.scale_denom = denom;
            jpeg_calc_output_dimensions(&m_info);
            if (std::int64_t{m_info.output_width} >= least.width() && std::int64_t{m_info.output_height} >= least.height())
                break;
        }
        m_row.resize(std::size_t{m_info.output_width} * static_cast<std::size_t>(m_info.out_color_components));
        return LoadProblem::None;
    }

    QSize Size() const override
    {
        return {static_cast<int>(m_info.output_width), static_cast<int>(m_info.output_height)};
    }
    QImage::Format PixelFormat() const override { return m_format; }

    // Huffman coding spends at least one bit on every 8 x 8 block; an
    // arithmetic coder can spend less, so it gives no bound.
    std::uint64_t LeastBytes() const override
    {
        if (m_info.arith_code)
            return 0;
        return Blocks8(Blocks8(m_info.image_width) * Blocks8(m_info.image_height));
    }

    // Files whose scans must all be read before the first row comes out keep
    // every coefficient of every component.
    std::uint64_t WorkBytes() const override
    {
        if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&m_info)))
            return 0;
        std::uint64_t bytes = 0;
        for (int c = 0; c < m_info.num_components; ++c) {
            const jpeg_component_info& comp = m_info.comp_info[c];
            bytes += std::uint64_t{comp.width_in_blocks} * comp.height_in_blocks * sizeof(JBLOCK);
        }
        return bytes;
    }

    LoadProblem ReadPixels(QImage* image) override
    {
        if (setjmp(m_errors.jump))
            return Failure();
        jpeg_start_decompress(&m_info);
        while (m_info.output_scanline < m_info.output_height) {
            const int y = static_cast<int>(m_info.output_scanline);
            // CMYK's four bytes fill the picture's words as they are; the
            // loader's colour step prints them.
            JSAMPROW row = image ? image->scanLine(y) : m_row.data();
            if (jpeg_read_scanlines(&m_info, &row, 1) != 1)
                return LoadProblem::DamagedJpeg;
            RowsDone(y + 1);
        }
        const bool whole = !m_errors.corrupt && EveryScanArrived();
        jpeg_abort_decompress(&m_info);
        return whole ? LoadProblem::None : LoadProblem::DamagedJpeg;
    }

    // libjpeg skips whole rows of blocks without their inverse DCT, and
    // skips the colour conversion of every row not read.
    bool ReadsChosenRows() const override { return true; }

    LoadProblem ReadRows(std::span<const std::int32_t> rows, const TakeRow& take) override
    {
        if (setjmp(m_errors.jump))
            return Failure();
        jpeg_start_decompress(&m_info);
        int i = 0;
        for (const std::int32_t row : rows) {
            const auto at = static_cast<std::int32_t>(m_info.output_scanline);
            if (row > at)
                jpeg_skip_scanlines(&m_info, static_cast<JDIMENSION>(row - at));
            JSAMPROW out = m_row.data();
            if (jpeg_read_scanlines(&m_info, &out, 1) != 1)
                return LoadProblem::DamagedJpeg;
            take(i++, m_row.data());
        }
        // The data after the last row wanted is read as well: damage there
        // refuses the file, as a whole decode would. libjpeg skips to the
        // very end without reading anything, so the last row is read.
        if (m_info.output_scanline + 1 < m_info.output_height)
            jpeg_skip_scanlines(&m_info, m_info.output_height - 1 - m_info.output_scanline);
        if (m_info.output_scanline < m_info.output_height) {
            JSAMPROW out = m_row.data();
            if (jpeg_read_scanlines(&m_info, &out, 1) != 1)
                return LoadProblem::DamagedJpeg;
        }
        const bool whole = !m_errors.corrupt && EveryScanArrived();
        jpeg_abort_decompress(&m_info);
        return whole ? LoadProblem::None : LoadProblem::DamagedJpeg;
    }

    // As far as the decoder read; bytes after the end marker are never asked for.
    std::uint64_t DataEnd() override
    {
        if (m_source.endFaked)
            return UINT64_MAX;
        return std::uint64_t(m_source.in->pos()) - m_source.pub.bytes_in_buffer;
    }

    FaceColour Colour() const override { return m_colour; }

private:
    LoadProblem Failure() const
    {
        switch (m_errors.pub.msg_code) {
        case JERR_OUT_OF_MEMORY:
        case JERR_NO_BACKING_STORE:
            return m_errors.tooManyScans ? LoadProblem::DamagedJpeg : LoadProblem::TooLarge;
        case JERR_NOT_COMPILED:
        case JERR_BAD_PRECISION: // 12-bit data
            return LoadProblem::Unsupported;
        default:
            return LoadProblem::DamagedJpeg;
        }
    }

    // A cut between scans leaves the decoder silent. Progressive files are
    // whole when every coefficient has reached full precision; for other
    // buffered or arithmetic-coded files the data must end in a real marker.
    bool EveryScanArrived() const
    {
        if (m_info.progressive_mode) {
            for (int c = 0; c < m_info.num_components; ++c)
                for (int k = 0; k < DCTSIZE2; ++k)
                    if (m_info.coef_bits[c][k] != 0)
                        return false;
            return true;
        }
        const bool buffered = jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&m_info));
        return !((buffered || m_info.arith_code) && m_source.endFaked);
    }

    // The profile from its APP2 chunks. Adobe's marker says the inks are
    // stored inverted.
    void ReadProfile()
    {
        m_colour.stored = m_info.num_components == 1 ? StoredColours::Grey
                          : m_info.num_components == 3 ? StoredColours::Rgb
                          : m_info.saw_Adobe_marker  ? StoredColours::InvertedCmyk
                                                     : StoredColours::Cmyk;
        JOCTET* profile = nullptr;
        unsigned int length = 0;
        if (jpeg_read_icc_profile(&m_info, &profile, &length)) {
            m_colour.profile = QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(length));
            std::free(profile);
        }
        m_colour.badProfile = m_errors.bogusProfile;
    }

    jpeg_decompress_struct m_info{};
    Errors m_errors;
    Source m_source;
    jpeg_progress_mgr m_progress{};
    bool m_created = false;
    QImage::Format m_format = QImage::Format_RGB32;
    std::vector<JOCTET> m_row;
    FaceColour m_colour;
};

} // namespace

std::unique_ptr<FaceDecoder> MakeJpegDecoder(QIODevice& in) { return std::make_unique<JpegDecoder>(in); }

} // namespace pakuma
