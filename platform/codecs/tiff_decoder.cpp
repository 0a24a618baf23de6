// The first page of a TIFF file through libtiff, read from the device as
// libtiff seeks about it. Strip-organised pages of 8- or 16-bit grey, RGB
// or CMYK samples stored together, the common kind, are read row by row
// with their samples as stored: CMYK stays ink for the colour step, and a
// transparent pixel keeps its stored colour. Every other page libtiff
// understands (palettes, one-bit, YCbCr, tiles, separate planes) goes
// through its RGBA reader in bands of rows.
#include "platform/codecs/face_decoder.h"
#include "platform/codecs/image_loader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pakuma {
namespace {

constexpr std::uint64_t kMostSingleAllocation = std::uint64_t{kImageAllocationLimitMb} * 1024 * 1024;

// libtiff's own handlers print to standard error; every message is the
// decoder's business, and errors come through the per-file handler.
void SilenceLibrary()
{
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

class TiffDecoder;
QIODevice& Device(thandle_t handle);

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    return tmsize_t(Device(handle).read(static_cast<char*>(buffer), qint64(size)));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    QIODevice& in = Device(handle);
    qint64 to = qint64(offset);
    if (whence == SEEK_CUR)
        to += in.pos();
    else if (whence == SEEK_END)
        to += in.size();
    // An offset past 2^63 comes only from a damaged file; it is no place.
    if (offset > toff_t(INT64_MAX) || to < 0 || !in.seek(to))
        return toff_t(-1);
    return toff_t(to);
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return toff_t(Device(handle).size()); }
int MapProc(thandle_t handle, void** base, toff_t* size);
void UnmapProc(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* failed, const char*, const char*, va_list)
{
    *static_cast<bool*>(failed) = true;
    return 1;
}

int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// A 16-bit sample to the nearest 8-bit level.
inline std::uint32_t To8(std::uint16_t v) { return (std::uint32_t{v} * 255 + 32767) / 65535; }

class TiffDecoder final : public FaceDecoder {
public:
    explicit TiffDecoder(QIODevice& in)
        : m_in(in)
    {
    }
    ~TiffDecoder() override
    {
        if (m_tiff)
            TIFFClose(m_tiff);
        if (m_options)
            TIFFOpenOptionsFree(m_options);
    }
    TiffDecoder(const TiffDecoder&) = delete;
    TiffDecoder& operator=(const TiffDecoder&) = delete;

    LoadProblem ReadHeader() override
    {
        SilenceLibrary();
        m_options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetMaxSingleMemAlloc(m_options, tmsize_t(kMostSingleAllocation));
        TIFFOpenOptionsSetErrorHandlerExtR(m_options, OnError, &m_failed);
        TIFFOpenOptionsSetWarningHandlerExtR(m_options, OnWarning, nullptr);
        if (!Open("rm"))
            return LoadProblem::DamagedTiff;
        if (const LoadProblem p = MapUncompressedTiles(); p != LoadProblem::None)
            return p;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_IMAGEWIDTH, &m_width);
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_IMAGELENGTH, &m_height);
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_BITSPERSAMPLE, &m_bits);
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLESPERPIXEL, &m_samples);
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLEFORMAT, &m_sampleFormat);
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_PLANARCONFIG, &m_planar);
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ORIENTATION, &m_orientation);
        if (!TIFFGetField(m_tiff, TIFFTAG_PHOTOMETRIC, &m_photometric))
            m_photometric = m_samples >= 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK;
        if (m_width == 0 || m_height == 0 || m_width > INT32_MAX || m_height > INT32_MAX)
            return LoadProblem::DamagedTiff;
        ReadExtraSamples();
        return Choose();
    }

    QSize Size() const override { return {int(m_width), int(m_height)}; }
    QImage::Format PixelFormat() const override
    {
        return m_alpha && m_stored != StoredColours::Cmyk ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }

    // Uncompressed data holds every sample; compressed data may be tiny,
    // and a suspiciously small file is decoded once before pixels are kept.
    std::uint64_t LeastBytes() const override
    {
        std::uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
        if (compression != COMPRESSION_NONE)
            return 0;
        return (std::uint64_t{m_width} * m_samples * m_bits + 7) / 8 * m_height;
    }

    // Row by row, libtiff decodes a strip's data as rows are asked for:
    // one row besides the compressed strip, which the file holds. The RGBA
    // reader decodes a whole strip or tile at a time and fills a band of
    // 32-bit pixels, and may hold the whole file as mapped.
    std::uint64_t WorkBytes() const override
    {
        if (m_rowByRow)
            return std::uint64_t(TIFFScanlineSize64(m_tiff));
        const std::uint64_t piece = TIFFIsTiled(m_tiff) ? std::uint64_t(TIFFTileSize64(m_tiff))
                                                       : std::uint64_t(TIFFStripSize64(m_tiff));
        return piece + std::uint64_t{m_width} * BandRows() * 4 + std::uint64_t(m_mapped.size());
    }

    LoadProblem ReadPixels(QImage* image) override
    {
        const bool read = m_rowByRow ? ReadRows(image) : ReadBands(image);
        return read && !m_failed ? LoadProblem::None : LoadProblem::DamagedTiff;
    }

    FaceColour Colour() const override
    {
        FaceColour colour;
        colour.stored = m_stored;
        std::uint32_t length = 0;
        const void* profile = nullptr;
        if (TIFFGetField(m_tiff, TIFFTAG_ICCPROFILE, &length, &profile) && profile && length > 0)
            colour.profile = QByteArray(static_cast<const char*>(profile), qsizetype(length));
        return colour;
    }

private:
    bool Open(const char* mode)
    {
        m_tiff = TIFFClientOpenExt("face", mode, this, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                                   UnmapProc, m_options);
        return m_tiff && !m_failed;
    }

    // libtiff's RGBA reader refuses uncompressed tiles that it reads from
    // a device rather than from memory: such a file is read whole and
    // handed over as mapped. It is no larger than the pixels it holds.
    LoadProblem MapUncompressedTiles()
    {
        std::uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
        if (!TIFFIsTiled(m_tiff) || compression != COMPRESSION_NONE)
            return LoadProblem::None;
        TIFFClose(m_tiff);
        m_tiff = nullptr;
        if (std::uint64_t(m_in.size()) > kMostSingleAllocation)
            return LoadProblem::TooLarge;
        if (!m_in.seek(0))
            return LoadProblem::Unreadable;
        m_mapped = m_in.readAll();
        if (m_mapped.size() != m_in.size() || !m_in.seek(0))
            return LoadProblem::Unreadable;
        return Open("r") ? LoadProblem::None : LoadProblem::DamagedTiff;
    }

    void ReadExtraSamples()
    {
        std::uint16_t count = 0;
        const std::uint16_t* kinds = nullptr;
        if (TIFFGetField(m_tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) && count > 0 && kinds)
            m_alpha = kinds[0] == EXTRASAMPLE_ASSOCALPHA || kinds[0] == EXTRASAMPLE_UNASSALPHA;
    }

    // Which reader the page takes, or why none does.
    LoadProblem Choose()
    {
        std::uint16_t inks = INKSET_CMYK;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_INKSET, &inks);
        const bool cmyk = m_photometric == PHOTOMETRIC_SEPARATED && inks == INKSET_CMYK && m_samples >= 4;
        const bool grey = m_photometric == PHOTOMETRIC_MINISBLACK;
        const bool rgb = m_photometric == PHOTOMETRIC_RGB && m_samples >= 3;
        m_colours = cmyk ? 4 : rgb ? 3 : 1;
        m_rowByRow = (cmyk || grey || rgb) && (m_bits == 8 || m_bits == 16) && m_sampleFormat == SAMPLEFORMAT_UINT
            && m_planar == PLANARCONFIG_CONTIG && !TIFFIsTiled(m_tiff) && m_orientation == ORIENTATION_TOPLEFT
            && m_samples >= m_colours + (m_alpha ? 1 : 0);
        m_stored = cmyk ? StoredColours::Cmyk : grey || m_photometric == PHOTOMETRIC_MINISWHITE ? StoredColours::Grey
                                                                                                 : StoredColours::Rgb;
        if (m_rowByRow)
            return LoadProblem::None;
        // The RGBA reader would print CMYK without its profile: refused
        // rather than shown in the wrong colours.
        char reason[1024] = {};
        if (cmyk || !TIFFRGBAImageOK(m_tiff, reason))
            return LoadProblem::Unsupported;
        return LoadProblem::None;
    }

    bool ReadRows(QImage* image)
    {
        const tmsize_t rowBytes = TIFFScanlineSize(m_tiff);
        if (rowBytes <= 0)
            return false;
        std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
        for (std::uint32_t y = 0; y < m_height; ++y) {
            if (TIFFReadScanline(m_tiff, row.data(), y, 0) != 1 || m_failed)
                return false;
            if (image) {
                PutRow(row.data(), reinterpret_cast<std::uint32_t*>(image->scanLine(int(y))));
                RowsDone(int(y) + 1);
            }
        }
        return true;
    }

    // Samples as stored, 16-bit ones to the nearest 8-bit level. CMYK's four
    // inks are bytes in memory order, as the colour step reads them.
    void PutRow(const std::uint8_t* row, std::uint32_t* out) const
    {
        const auto sample = [&](std::uint32_t x, unsigned s) -> std::uint32_t {
            const std::size_t i = std::size_t{x} * m_samples + s;
            return m_bits == 8 ? row[i] : To8(reinterpret_cast<const std::uint16_t*>(row)[i]);
        };
        for (std::uint32_t x = 0; x < m_width; ++x) {
            const std::uint32_t a = m_alpha ? sample(x, m_colours) : 0xFF;
            if (m_colours == 4) {
                const std::uint8_t inks[4] = {std::uint8_t(sample(x, 0)), std::uint8_t(sample(x, 1)),
                                              std::uint8_t(sample(x, 2)), std::uint8_t(sample(x, 3))};
                std::memcpy(&out[x], inks, 4);
            } else if (m_colours == 3) {
                out[x] = a << 24 | sample(x, 0) << 16 | sample(x, 1) << 8 | sample(x, 2);
            } else {
                const std::uint32_t v = sample(x, 0);
                out[x] = a << 24 | v << 16 | v << 8 | v;
            }
        }
    }

    std::uint32_t BandRows() const
    {
        std::uint32_t rows = 0;
        if (TIFFIsTiled(m_tiff))
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_TILELENGTH, &rows);
        else
            TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &rows);
        return std::clamp<std::uint32_t>(rows, 1, std::min<std::uint32_t>(m_height, 256));
    }

    // The RGBA reader, a band of rows at a time, straight into the picture
    // when there is one. It honours the page's orientation as libtiff does
    // and gives alpha premultiplied.
    bool ReadBands(QImage* image)
    {
        TIFFRGBAImage reader{};
        char reason[1024] = {};
        if (!TIFFRGBAImageBegin(&reader, m_tiff, 1, reason))
            return false;
        reader.req_orientation = ORIENTATION_TOPLEFT;
        const std::uint32_t band = BandRows();
        std::vector<std::uint32_t> scratch(image ? 0 : std::size_t{m_width} * band);
        bool ok = true;
        for (std::uint32_t y = 0; ok && y < m_height; y += band) {
            const std::uint32_t rows = std::min(band, m_height - y);
            auto* raster = image ? reinterpret_cast<std::uint32_t*>(image->scanLine(int(y))) : scratch.data();
            // A page stored from the bottom up is read from its end.
            reader.row_offset = int(StoredBottomUp() ? m_height - y - rows : y);
            reader.col_offset = 0;
            ok = TIFFRGBAImageGet(&reader, raster, m_width, rows) && !m_failed;
            if (ok && image)
                ToArgb(raster, std::size_t{m_width} * rows);
        }
        TIFFRGBAImageEnd(&reader);
        return ok;
    }

    // The orientations libtiff turns upside down to show them top first.
    bool StoredBottomUp() const
    {
        return m_orientation == ORIENTATION_BOTRIGHT || m_orientation == ORIENTATION_BOTLEFT
            || m_orientation == ORIENTATION_RIGHTBOT || m_orientation == ORIENTATION_LEFTBOT;
    }

    // libtiff packs R, G, B, A from the low byte up.
    static void ToArgb(std::uint32_t* pixels, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = pixels[i];
            pixels[i] = TIFFGetA(p) << 24 | TIFFGetR(p) << 16 | TIFFGetG(p) << 8 | TIFFGetB(p);
        }
    }

    friend QIODevice& Device(thandle_t handle);
    friend int MapProc(thandle_t handle, void** base, toff_t* size);

    QIODevice& m_in;
    QByteArray m_mapped; // the whole file, when libtiff must read it from memory
    TIFFOpenOptions* m_options = nullptr;
    TIFF* m_tiff = nullptr;
    bool m_failed = false;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint16_t m_bits = 1;
    std::uint16_t m_samples = 1;
    std::uint16_t m_sampleFormat = SAMPLEFORMAT_UINT;
    std::uint16_t m_planar = PLANARCONFIG_CONTIG;
    std::uint16_t m_orientation = ORIENTATION_TOPLEFT;
    std::uint16_t m_photometric = PHOTOMETRIC_MINISBLACK;
    bool m_alpha = false;
    bool m_rowByRow = false;
    unsigned m_colours = 1;
    StoredColours m_stored = StoredColours::Rgb;
};

QIODevice& Device(thandle_t handle) { return static_cast<TiffDecoder*>(handle)->m_in; }

int MapProc(thandle_t handle, void** base, toff_t* size)
{
    const QByteArray& mapped = static_cast<TiffDecoder*>(handle)->m_mapped;
    if (mapped.isEmpty())
        return 0;
    *base = const_cast<char*>(mapped.constData());
    *size = toff_t(mapped.size());
    return 1;
}

} // namespace

std::unique_ptr<FaceDecoder> MakeTiffDecoder(QIODevice& in) { return std::make_unique<TiffDecoder>(in); }

} // namespace pakuma
