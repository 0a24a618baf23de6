// TIFF faces: every common way of storing a page loads as the pixels that
// were written (libtiff writes the fixtures), and damaged, hostile or
// unsupported files are refused with their reason before their pixels.
#include "platform/codecs/image_loader.h"
#include "tests/cli_fixtures.h"
#include "tests/fixtures.h"
#include "tests/tiff_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <tiffio.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace pakuma {
namespace {

using test::TiffLayout;

// Colours that change in both directions and every alpha level along x,
// with a fully clear column whose stored colour is not black.
QImage Sample(int width, int height)
{
    // Red steps by 37 per column, green by 11 per row, and blue follows x * y. Alpha rises from 0
    // in column 0 to 255 in the last column: with a width of 37, x = 18 gives 18 * 255 / 36 = 127.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 37) % 256, (y * 11 + 5) % 256, (x * y + 40) % 256, x * 255 / (width - 1)));
    return image;
}

// The picture a layout's samples stand for, as the face should hold it.
QImage Expected(const QImage& sample, const TiffLayout& layout)
{
    // Mirrors what Samples stores, so lossless layouts can be compared exactly.
    QImage out(sample.size(), QImage::Format_ARGB32);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x) {
            const QRgb p = sample.pixel(x, y);
            int g = qGreen(p);
            // The same threshold as the writer: green 128 and above becomes white.
            if (layout.bits == 1)
                g = g > 127 ? 255 : 0;
            // Grey and bilevel repeat the green level in all three channels. Without alpha the
            // face is expected to be opaque, so the column-0 clear pixels become opaque too.
            const bool grey = layout.photometric == PHOTOMETRIC_MINISBLACK;
            out.setPixel(x, y, qRgba(grey ? g : qRed(p), g, grey ? g : qBlue(p), layout.alpha ? qAlpha(p) : 255));
        }
    return out;
}

struct LayoutCase {
    const char* name;
    TiffLayout layout;
    // Each case names the test, sets the layout to write, and sets how far each channel may
    // differ.
    int tolerance; // per channel against the written levels; -1: lossy, libtiff's reading exactly
};

// Builds a layout from the defaults with one change. A capture-free lambda converts to this
// function pointer.
TiffLayout With(void (*change)(TiffLayout&))
{
    TiffLayout layout;
    change(layout);
    return layout;
}

// JPEG cases use 16 rows per strip, a multiple of the JPEG block height (16 with YCbCr's default
// subsampling).
const LayoutCase kLayouts[] = {
    {"rgb8", {}, 0},
    {"rgb8_lzw", With([](TiffLayout& l) { l.compression = COMPRESSION_LZW; }), 0},
    {"rgb8_deflate", With([](TiffLayout& l) { l.compression = COMPRESSION_ADOBE_DEFLATE; }), 0},
    {"rgb8_packbits", With([](TiffLayout& l) { l.compression = COMPRESSION_PACKBITS; }), 0},
    {"rgb16_lzw", With([](TiffLayout& l) { l.bits = 16, l.compression = COMPRESSION_LZW; }), 0},
    {"rgba8_unassociated", With([](TiffLayout& l) { l.alpha = true; }), 0},
    {"rgba16_deflate", With([](TiffLayout& l) { l.alpha = true, l.bits = 16, l.compression = COMPRESSION_ADOBE_DEFLATE; }), 0},
    {"grey8", With([](TiffLayout& l) { l.photometric = PHOTOMETRIC_MINISBLACK; }), 0},
    {"grey16", With([](TiffLayout& l) { l.photometric = PHOTOMETRIC_MINISBLACK, l.bits = 16; }), 0},
    {"grey_alpha", With([](TiffLayout& l) { l.photometric = PHOTOMETRIC_MINISBLACK, l.alpha = true; }), 0},
    {"bilevel", With([](TiffLayout& l) { l.photometric = PHOTOMETRIC_MINISBLACK, l.bits = 1; }), 0},
    {"palette", With([](TiffLayout& l) { l.photometric = PHOTOMETRIC_PALETTE; }), 0},
    {"tiled", With([](TiffLayout& l) { l.tiled = true, l.compression = COMPRESSION_LZW; }), 0},
    {"tiled16", With([](TiffLayout& l) { l.tiled = true, l.bits = 16; }), 0},
    {"separate_planes", With([](TiffLayout& l) { l.separatePlanes = true; }), 0},
    {"bottom_up", With([](TiffLayout& l) { l.bottomUp = true; }), 0},
    {"one_strip", With([](TiffLayout& l) { l.rowsPerStrip = 1000; }), 0},
    {"bigtiff", With([](TiffLayout& l) { l.bigTiff = true, l.compression = COMPRESSION_LZW; }), 0},
    {"tiled_uncompressed_grey", With([](TiffLayout& l) { l.tiled = true, l.photometric = PHOTOMETRIC_MINISBLACK; }), 0},
    // Lossy: compared with libtiff's own reading of the whole page.
    {"jpeg_rgb", With([](TiffLayout& l) { l.compression = COMPRESSION_JPEG, l.rowsPerStrip = 16; }), -1},
    {"jpeg_ycbcr", With([](TiffLayout& l) { l.compression = COMPRESSION_JPEG, l.photometric = PHOTOMETRIC_YCBCR, l.rowsPerStrip = 16; }), -1},
};

class TiffLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(TiffLayouts, LoadAsWritten)
{
    const LayoutCase& c = GetParam();
    // The palette case first reduces the picture to 8-bit indexed form, so it has at most 256
    // colours. It then converts back, so every pixel's colour is one that SetPalette maps.
    const QImage sample = c.layout.photometric == PHOTOMETRIC_PALETTE
        ? Sample(37, 23).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).convertToFormat(QImage::Format_ARGB32)
        : Sample(37, 23);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("face.tif"));
    ASSERT_TRUE(test::WriteTiff(path, sample, c.layout));
    const Image face = LoadImage(path);
    // On failure the message shows the loader's stated reason.
    ASSERT_FALSE(face.IsEmpty()) << LoadProblemText(face.Problem()).toStdString();
    // Lossy cases compare against libtiff's own decoding, which is opaque. Lossless cases compare
    // against the levels that were written.
    const QImage expected = c.tolerance < 0 ? test::ReadTiffUnmanaged(path).convertToFormat(QImage::Format_ARGB32)
                                            : Expected(sample, c.layout);
    const QImage loaded = face.ToQImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(loaded.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = loaded.pixel(x, y), b = expected.pixel(x, y);
            // worst is the largest difference in any channel, alpha included, at any pixel.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    // A tolerance of -1 becomes 0, so lossy cases must match libtiff's reading exactly.
    EXPECT_LE(worst, std::max(c.tolerance, 0));
}

// Each test is named after its case, for example Layouts/TiffLayouts.LoadAsWritten/rgb8_lzw.
INSTANTIATE_TEST_SUITE_P(Layouts, TiffLayouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// A clear pixel of a page stored with unassociated alpha keeps its colour,
// as the other formats' do.
TEST(TiffFace, ClearPixelsKeepTheirStoredColour)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clear.tif"));
    const QImage sample = Sample(8, 4);
    ASSERT_TRUE(test::WriteTiff(path, sample, With([](TiffLayout& l) { l.alpha = true; })));
    // Column 0 has alpha 0. On row 2 its stored colour is red 0, green 27 and blue 40, which is
    // not black, so a loader that zeroes clear pixels fails.
    const QRgb first = LoadImage(path).Row(2)[0];
    EXPECT_EQ(qAlpha(first), 0);
    EXPECT_EQ(first & 0xFFFFFF, sample.pixel(0, 2) & 0xFFFFFF);
}

// Bytes of a small uncompressed RGB TIFF, to be damaged.
QByteArray SmallTiff(const TiffLayout& layout = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.tif"));
    if (!test::WriteTiff(path, Sample(16, 16), layout))
        return {};
    QFile file(path);
    // An unreadable file gives an empty array, which the caller's emptiness assertion catches.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A little-endian TIFF whose one IFD holds the given entries (tag, type,
// count, value) and nothing else.
QByteArray HandMade(std::initializer_list<std::array<std::uint32_t, 4>> entries, int padding = 64)
{
    // "II" marks little-endian, then comes 42, then the offset of the first IFD, 8: right after
    // this header.
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    const auto put = [&bytes](auto v) {
        char b[sizeof v];
        qToLittleEndian(v, b);
        bytes.append(b, sizeof v);
    };
    // Each entry takes 12 bytes, with its value stored inline. Types 3 and 4 are TIFF's SHORT and
    // LONG.
    put(std::uint16_t(entries.size()));
    for (const auto& e : entries) {
        put(std::uint16_t(e[0]));
        put(std::uint16_t(e[1]));
        put(e[2]);
        put(e[3]);
    }
    // A next-IFD offset of zero ends the chain, so the file has one IFD.
    put(std::uint32_t(0));
    // The 0x55 padding gives the file some bytes after the IFD: seven entries make 8 + 2 + 84 + 4
    // + 64 = 162 bytes.
    return bytes + QByteArray(padding, '\x55');
}

struct BadCase {
    const char* name;
    // Bytes are built lazily, so each case's fixture is made only when the loop reaches it.
    std::function<QByteArray()> bytes;
    LoadProblem problem;
};

TEST(TiffFace, DamagedAndHostileFilesAreRefused)
{
    const BadCase cases[] = {
        {"cut_in_the_pixels", [] { return SmallTiff().left(400); }, LoadProblem::DamagedTiff},
        {"cut_compressed_strip",
         [] {
             const QByteArray whole = SmallTiff(With([](TiffLayout& l) { l.compression = COMPRESSION_LZW; }));
             QByteArray cut = whole;
             // The strips come first: blank the tail of the pixel data.
             for (int i = 200; i < 400 && i < cut.size(); ++i)
                 cut[i] = '\xFF';
             return cut;
         },
         LoadProblem::DamagedTiff},
        {"header_only", [] { return QByteArray("II*\0", 4); }, LoadProblem::DamagedTiff},
        {"directory_past_the_end", [] { return QByteArray("II*\0\xFF\xFF\0\0", 8) + QByteArray(32, '\0'); },
         LoadProblem::DamagedTiff},
        {"no_width",
         [] { return HandMade({{257, 4, 1, 16}, {258, 3, 1, 8}, {273, 4, 1, 8}, {279, 4, 1, 16}}); },
         LoadProblem::DamagedTiff},
        // 100000 x 100000 uncompressed RGB cannot be in 200 bytes.
        {"uncompressed_larger_than_the_file",
         [] {
             // 100000 x 100000 at 8 bits is 10^10 bytes of strip data, claimed by a 162-byte file.
             return HandMade({{256, 4, 1, 100000}, {257, 4, 1, 100000}, {258, 3, 1, 8}, {262, 3, 1, 1},
                              {273, 4, 1, 8}, {278, 4, 1, 1}, {279, 4, 1, 100000}});
         },
         LoadProblem::DamagedTiff},
        // Compressed data can be small, but not the memory it asks for.
        {"compressed_beyond_the_memory_limit",
         [] {
             // Compression 5 is LZW, so a 100-byte strip could in principle expand, but the
             // 10^10-byte picture exceeds the memory limit.
             return HandMade({{256, 4, 1, 100000}, {257, 4, 1, 100000}, {258, 3, 1, 8}, {259, 3, 1, 5},
                              {262, 3, 1, 1}, {273, 4, 1, 8}, {278, 4, 1, 1}, {279, 4, 1, 100}});
         },
         LoadProblem::TooLarge},
        // Small enough to allocate, but claimed by a file far too small for
        // it: read once without pixels, refused at its first missing strip.
        {"small_file_claims_a_large_picture",
         [] {
             // 12000 x 12000 is 144,000,000 bytes in one strip of 12000 rows.
             return HandMade({{256, 4, 1, 12000}, {257, 4, 1, 12000}, {258, 3, 1, 8}, {259, 3, 1, 5},
                              {262, 3, 1, 1}, {273, 4, 1, 8}, {278, 4, 1, 12000}, {279, 4, 1, 100}});
         },
         LoadProblem::DamagedTiff},
        {"float_samples",
         [] {
             // Tag 339, SampleFormat, set to 3 marks 32-bit IEEE float samples.
             return HandMade({{256, 4, 1, 2}, {257, 4, 1, 2}, {258, 3, 1, 32}, {262, 3, 1, 1}, {273, 4, 1, 8},
                              {278, 4, 1, 2}, {279, 4, 1, 16}, {339, 3, 1, 3}});
         },
         LoadProblem::Unsupported},
        {"tiled_cmyk",
         [] { return SmallTiff(With([](TiffLayout& l) { l.photometric = PHOTOMETRIC_SEPARATED, l.tiled = true; })); },
         LoadProblem::Unsupported},
    };
    QTemporaryDir dir;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file, named after it, in one temporary directory.
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".tif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = c.bytes();
        // An empty array means the fixture itself failed, not the loader.
        ASSERT_FALSE(bytes.isEmpty());
        file.write(bytes);
        file.close();
        const Image image = LoadImage(path);
        EXPECT_TRUE(image.IsEmpty());
        // Both the empty image and the precise reason are checked, so a refusal for the wrong
        // reason fails.
        EXPECT_EQ(image.Problem(), c.problem) << LoadProblemText(image.Problem()).toStdString();
    }
}

// pakuma-render takes a TIFF face, but never writes a TIFF picture.
TEST(TiffFace, CommandLineReadsButDoesNotWriteTiff)
{
    const test::CliRun cli;
    const QString cover = cli.dir.filePath(QStringLiteral("cover.tif"));
    // Two faces of different widths, one LZW-compressed, go to the left and right sides.
    ASSERT_TRUE(test::WriteTiff(cover, Sample(60, 90), With([](TiffLayout& l) { l.compression = COMPRESSION_LZW; })));
    const QString spine = cli.dir.filePath(QStringLiteral("spine.tif"));
    ASSERT_TRUE(test::WriteTiff(spine, Sample(10, 90), {}));
    const test::CliResult made = cli.Run({QStringLiteral("--left"), spine, QStringLiteral("--right"), cover,
                                       QStringLiteral("-o"), cli.dir.filePath(QStringLiteral("box.png"))});
    EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_FALSE(LoadImage(cli.dir.filePath(QStringLiteral("box.png"))).IsEmpty());
    const test::CliResult refused = cli.Run({QStringLiteral("--left"), spine, QStringLiteral("--right"), cover,
                                          QStringLiteral("-o"), cli.dir.filePath(QStringLiteral("box.tif"))});
    EXPECT_NE(refused.exitCode, 0);
    // The refusal must name the extension, not just fail.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("unsupported extension"))) << refused.err.toStdString();
}

} // namespace
} // namespace pakuma
