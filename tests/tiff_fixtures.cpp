/*
 * Writes test TIFF files through libtiff from a QImage as a TiffLayout describes, and reads them
 * back through libtiff's RGBA reader. WriteTiff opens the file, derives the sample count from the
 * photometric kind and alpha, sets the tags, builds a colour map for palette layouts, then passes
 * to the strip or the tile writer. Both writers build rows with Packed, which turns each pixel
 * into samples with Samples and packs them at 1, 8 or 16 bits. The palette map that SetPalette
 * fills is the state Samples later reads to turn a colour into its index, so the colour map must
 * be built before any row is packed.
 */
#include "tests/tiff_fixtures.h"

#include <tiffio.h>

#include <QFile>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace pakuma::test {
namespace {

// Lets unique_ptr close the libtiff handle, so every early return in WriteTiff and
// ReadTiffUnmanaged still closes the file.
struct Closer {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffPtr = std::unique_ptr<TIFF, Closer>;

// Colour samples per pixel, before alpha: RGB and YCbCr take three, separated (CMYK) four, and
// every other kind, grey and palette included, one.
std::uint16_t ColoursOf(std::uint16_t photometric)
{
    switch (photometric) {
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_YCBCR:
        return 3;
    case PHOTOMETRIC_SEPARATED:
        return 4;
    default:
        return 1;
    }
}

// The samples of pixel p as the layout stores them, before packing.
std::vector<std::uint32_t> Samples(QRgb p, const TiffLayout& layout, const std::map<QRgb, int>& palette)
{
    std::vector<std::uint32_t> s;
    switch (layout.photometric) {
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_YCBCR:
        // YCbCr layouts are fed RGB levels too; for JPEG, SetFields sets JPEGCOLORMODE_RGB so
        // libtiff converts them.
        s = {std::uint32_t(qRed(p)), std::uint32_t(qGreen(p)), std::uint32_t(qBlue(p))};
        break;
    case PHOTOMETRIC_SEPARATED: {
        std::uint8_t inks[4];
        // The QRgb word 0xAARRGGBB is copied byte by byte, so on a little-endian host the four
        // inks are blue, green, red and alpha.
        std::memcpy(inks, &p, 4);
        s = {inks[0], inks[1], inks[2], inks[3]};
        break;
    }
    case PHOTOMETRIC_PALETTE:
        // Returns early: a palette index is a single sample, with no alpha and no 16-bit scaling.
        // Alpha is masked off to match the keys SetPalette stored, and the colour must be one it
        // recorded, or at() throws.
        return {std::uint32_t(palette.at(p & 0xFFFFFF))};
    default:
        // Grey takes the green level; at 1 bit it becomes 0 or 1 with 128 as the first level that
        // sets the bit.
        s = {layout.bits == 1 ? std::uint32_t(qGreen(p) > 127) : std::uint32_t(qGreen(p))};
        break;
    }
    // Alpha goes after the colour samples, as the single EXTRASAMPLES entry declares.
    if (layout.alpha)
        s.push_back(std::uint32_t(qAlpha(p)));
    // Times 257 spreads 0..255 over the full 16-bit range: 255 becomes 65535 and 128 becomes
    // 32896.
    if (layout.bits == 16)
        for (std::uint32_t& v : s)
            v *= 257;
    return s;
}

// Packs samples [first, first + count) of each pixel of one row.
std::vector<std::uint8_t> Packed(const QImage& picture, int y, const TiffLayout& layout,
                                 const std::map<QRgb, int>& palette, unsigned first, unsigned count)
{
    std::vector<std::uint8_t> row;
    // Counts bits across the whole row, so 1-bit samples run on from pixel to pixel and only the
    // row's last byte is padded.
    unsigned bit = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const std::vector<std::uint32_t> s = Samples(picture.pixel(x, y), layout, palette);
        // Contiguous rows pass all samples (first 0, count samples); a separate plane passes one
        // sample (first plane, count 1).
        for (unsigned i = first; i < first + count; ++i) {
            if (layout.bits == 16) {
                // 16-bit samples are stored in host byte order, which is the order libtiff's
                // scanline and tile writers take.
                const std::uint16_t v = std::uint16_t(s[i]);
                row.resize(row.size() + 2);
                std::memcpy(row.data() + row.size() - 2, &v, 2);
            } else if (layout.bits == 1) {
                if (bit % 8 == 0)
                    row.push_back(0);
                // Most significant bit first: the first sample lands in 0x80 and the third in
                // 0x20.
                row.back() |= std::uint8_t(s[i] << (7 - bit % 8));
                ++bit;
            } else {
                row.push_back(std::uint8_t(s[i]));
            }
        }
    }
    return row;
}

void SetPalette(TIFF* tiff, const QImage& picture, std::map<QRgb, int>& palette)
{
    // The table has 256 entries because libtiff sizes an 8-bit colour map as 1 << bits. Entries
    // past the colours found stay zero.
    std::vector<std::uint16_t> red(256), green(256), blue(256);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y) & 0xFFFFFF;
            // The first 256 distinct colours in row order get the indices 0, 1, 2 and so on. Any
            // new colour after that is skipped.
            if (palette.count(p) || palette.size() == 256)
                continue;
            const int i = int(palette.size());
            palette[p] = i;
            // The colour map holds 16-bit levels, so each 8-bit level is scaled by 257.
            red[i] = std::uint16_t(qRed(p) * 257);
            green[i] = std::uint16_t(qGreen(p) * 257);
            blue[i] = std::uint16_t(qBlue(p) * 257);
        }
    // Needs BITSPERSAMPLE to be set already, because libtiff reads the map's length from it.
    // WriteTiff calls SetFields first.
    TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

void SetFields(TIFF* tiff, const QImage& picture, const TiffLayout& layout, std::uint16_t samples)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, layout.separatePlanes ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, layout.bottomUp ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT);
    if (layout.alpha) {
        const std::uint16_t kind = EXTRASAMPLE_UNASSALPHA;
        // The count of 1 matches the single alpha sample that Samples appends.
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind);
    }
    if (layout.compression == COMPRESSION_JPEG) {
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 95);
        if (layout.photometric == PHOTOMETRIC_YCBCR)
            TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (!layout.profile.isEmpty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, std::uint32_t(layout.profile.size()), layout.profile.constData());
    if (layout.tiled) {
        // TIFF requires tile sides to be multiples of 16.
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, 16u);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, 16u);
    } else {
        // With the default of 5 rows per strip, a 23-row picture has five strips, and the last
        // strip holds 3 rows.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
    }
}

bool WriteTiles(TIFF* tiff, const QImage& picture, const TiffLayout& layout, const std::map<QRgb, int>& palette,
                unsigned samples)
{
    // Whole bytes per pixel: for example, 3 samples at 16 bits make 6 bytes. Tiles ignore
    // separatePlanes and bottomUp.
    const std::size_t pixelBytes = std::size_t(samples) * layout.bits / 8;
    std::vector<std::uint8_t> tile(std::size_t(TIFFTileSize(tiff)));
    for (int ty = 0; ty < picture.height(); ty += 16)
        for (int tx = 0; tx < picture.width(); tx += 16) {
            // Clears the tile, so its parts past the right or lower edge of the picture are
            // written as zero.
            std::fill(tile.begin(), tile.end(), 0);
            for (int y = ty; y < std::min(ty + 16, picture.height()); ++y) {
                const std::vector<std::uint8_t> row = Packed(picture, y, layout, palette, 0, samples);
                // Only the columns inside the picture are copied: with a width of 37, the tile at
                // tx 32 copies 5 pixels.
                const std::size_t n = std::size_t(std::min(16, picture.width() - tx)) * pixelBytes;
                // Each tile row is 16 pixels wide whatever the picture's width, so the destination
                // steps by 16 * pixelBytes.
                std::memcpy(tile.data() + std::size_t(y - ty) * 16 * pixelBytes, row.data() + std::size_t(tx) * pixelBytes, n);
            }
            if (TIFFWriteTile(tiff, tile.data(), std::uint32_t(tx), std::uint32_t(ty), 0, 0) < 0)
                return false;
        }
    return true;
}

bool WriteStrips(TIFF* tiff, const QImage& picture, const TiffLayout& layout, const std::map<QRgb, int>& palette,
                 unsigned samples)
{
    // Loops over planes first and rows second, so every row of one plane is written before the
    // next plane begins.
    const unsigned planes = layout.separatePlanes ? samples : 1;
    for (unsigned plane = 0; plane < planes; ++plane)
        for (int i = 0; i < picture.height(); ++i) {
            // Scanline i holds picture row height - 1 - i when bottomUp is set, so the first
            // stored row is the picture's bottom row. This matches ORIENTATION_BOTLEFT.
            const int y = layout.bottomUp ? picture.height() - 1 - i : i;
            std::vector<std::uint8_t> row = layout.separatePlanes ? Packed(picture, y, layout, palette, plane, 1)
                                                                   : Packed(picture, y, layout, palette, 0, samples);
            if (TIFFWriteScanline(tiff, row.data(), std::uint32_t(i), std::uint16_t(plane)) < 0)
                return false;
        }
    return true;
}

} // namespace

bool WriteTiff(const QString& path, const QImage& picture, const TiffLayout& layout)
{
    // The "w8" mode makes libtiff write a BigTIFF file.
    const TiffPtr tiff(TIFFOpen(QFile::encodeName(path).constData(), layout.bigTiff ? "w8" : "w"));
    if (!tiff)
        return false;
    // For example, RGB with alpha gives 4 samples, and grey without alpha gives 1.
    const auto samples = std::uint16_t(ColoursOf(layout.photometric) + (layout.alpha ? 1 : 0));
    SetFields(tiff.get(), picture, layout, samples);
    std::map<QRgb, int> palette;
    if (layout.photometric == PHOTOMETRIC_PALETTE)
        SetPalette(tiff.get(), picture, palette);
    return layout.tiled ? WriteTiles(tiff.get(), picture, layout, palette, samples)
                        : WriteStrips(tiff.get(), picture, layout, palette, samples);
}

QImage ReadTiffUnmanaged(const QString& path)
{
    const TiffPtr tiff(TIFFOpen(QFile::encodeName(path).constData(), "r"));
    if (!tiff)
        return {};
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    std::vector<std::uint32_t> raster(std::size_t(width) * height);
    // Asks for the rows from the top whatever the file's orientation. The final 1 makes the read
    // stop at the first error, which returns an empty image.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1))
        return {};
    // RGB32 drops the alpha that libtiff returns, so the result is always opaque.
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = raster[std::size_t(y) * width + x];
            image.setPixel(int(x), int(y), qRgb(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p))));
        }
    return image;
}

} // namespace pakuma::test
