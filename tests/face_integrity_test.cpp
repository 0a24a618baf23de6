// A face loads exactly when all of its first frame's pixel data is there:
// whole files with anything after them load as without it, cut or damaged
// ones are refused with the reason, and declared sizes the data cannot fill
// are refused.
#include "platform/codecs/gif_encoder.h"
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <functional>

namespace pakuma {
namespace {

// Builds a 64x48 photo-like picture and encodes it into memory. GIF goes through the program's own
// EncodeGif; every other format goes through QImageWriter. The progressive flag matters only to
// writers that support progressive output, which here means JPEG.
QByteArray Encoded(const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage picture = test::PhotoLikeImage(64, 48);
    // Comparing as QByteArray compares the text; comparing the two C strings directly would
    // compare pointers.
    if (QByteArray(format) == "gif") {
        EncodeGif(picture, buffer);
    } else {
        QImageWriter writer(&buffer, format);
        writer.setProgressiveScanWrite(progressive);
        writer.write(picture);
    }
    return bytes;
}

QByteArray Jpeg() { return Encoded("jpeg"); }
QByteArray ProgressiveJpeg() { return Encoded("jpeg", true); }

// Bytes like those a phone appends after the picture of a motion photo:
// a video container whose data holds marker-like byte pairs.
QByteArray Tail(std::uint32_t seed, int size = 3000)
{
    // The length 12 is given because the literal begins with zero bytes, which would otherwise end
    // the string at once.
    QByteArray tail("\0\0\0\x18" "ftypmp42", 12);
    for (int i = 0; i < size; ++i) {
        // A linear congruential step, so the same seed always gives the same tail and a failing
        // case can be repeated. Each step appends the top byte of the state.
        seed = seed * 1103515245u + 12345u;
        const auto byte = static_cast<char>(seed >> 24);
        tail.append(byte);
        // On about one step in 23, this appends the first 2 to 6 bytes of an end-of-image marker
        // followed by a start-of-scan marker and length. A loader that stops at the first such
        // marker, or scans the tail for one, is then tested.
        if ((seed >> 8) % 23 == 0)
            tail.append("\xFF\xD9\xFF\xDA\x00\x0C", 2 + static_cast<int>((seed >> 4) % 5));
    }
    return tail;
}

QByteArray Cut(const QByteArray& whole, const char* appended = "")
{
    // Keeps the first half, rounded down, and then the appended bytes. For example, a 1001-byte
    // file keeps 500 bytes.
    return whole.left(whole.size() / 2) + QByteArray(appended);
}

// Cut in the middle of the last scan's data, then the end-of-image marker.
QByteArray CutInScan(const QByteArray& jpeg)
{
    // Finds the last start-of-scan marker, which is the only scan in a baseline JPEG and the final
    // one in a progressive JPEG. The cut falls halfway between that marker and the end. For
    // example, with the scan at 600 in a 2000-byte file, 1300 bytes are kept before the end
    // marker.
    const qsizetype scan = jpeg.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return jpeg.left((scan + jpeg.size()) / 2) + QByteArray("\xFF\xD9");
}

// Everything before the last scan, then the end-of-image marker.
QByteArray WithoutLastScan(const QByteArray& jpeg)
{
    // left() stops just before the scan marker, so none of the last scan is kept. A progressive
    // file then still holds its earlier, complete scans.
    return jpeg.left(jpeg.lastIndexOf(QByteArrayView("\xFF\xDA", 2))) + QByteArray("\xFF\xD9");
}

// The frame header's height and width replaced.
QByteArray JpegDeclaring(const QByteArray& jpeg, int width, int height)
{
    QByteArray out = jpeg;
    // Looks for the baseline frame header first and falls back to the progressive one.
    qsizetype sof = out.indexOf(QByteArrayView("\xFF\xC0", 2));
    if (sof < 0)
        sof = out.indexOf(QByteArrayView("\xFF\xC2", 2));
    // After the two marker bytes come a 2-byte length and a 1-byte precision, so height sits at +5
    // and +6 and width at +7 and +8, each big-endian. For example, 22000 is 0x55F0 and is written
    // as 0x55 then 0xF0.
    out[sof + 5] = static_cast<char>(height >> 8);
    out[sof + 6] = static_cast<char>(height);
    out[sof + 7] = static_cast<char>(width >> 8);
    out[sof + 8] = static_cast<char>(width);
    return out;
}

// The same, marked arithmetic-coded: that coding has no least size for a
// picture, so the file's size does not refuse it.
QByteArray ArithmeticJpegDeclaring(const QByteArray& jpeg, int width, int height)
{
    QByteArray out = JpegDeclaring(jpeg, width, height);
    // Turns the second marker byte of the baseline frame header into the arithmetic-coded
    // sequential one. The search needs the baseline header, so only Jpeg() output fits here. The
    // case uses 30000x20000, which is 600 million pixels, or 2.4e9 bytes at four bytes per pixel:
    // over 2 GiB.
    out[out.indexOf(QByteArrayView("\xFF\xC0", 2)) + 1] = '\xC9';
    return out;
}

QByteArray Png() { return Encoded("png"); }
QByteArray Gif() { return Encoded("gif"); }
QByteArray Bmp() { return Encoded("bmp"); }

// Overwrites four existing bytes least significant first; the array is not grown.
void PutLe32(QByteArray& b, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (8 * i));
}

// Overwrites four existing bytes most significant first, the byte order PNG uses.
void PutBe32(QByteArray& b, qsizetype at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

// The reflected CRC-32 that PNG chunks carry: initial value of all ones, polynomial 0xEDB88320,
// and the result inverted.
std::uint32_t Crc32(QByteArrayView data)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<std::uint8_t>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The header's size replaced, its checksum made right again.
QByteArray PngDeclaring(const QByteArray& png, std::uint32_t width, std::uint32_t height)
{
    // After the 8-byte signature, the header chunk's length is at 8, its type at 12 and its 13
    // data bytes at 16, with width at 16 and height at 20. The checksum at 29 covers the type plus
    // data, which is 17 bytes from offset 12.
    QByteArray out = png;
    PutBe32(out, 16, width);
    PutBe32(out, 20, height);
    PutBe32(out, 29, Crc32(QByteArrayView(out).sliced(12, 17)));
    return out;
}

// A text chunk after the header that claims about 2 GiB.
QByteArray PngWithHugeText(const QByteArray& png)
{
    // An 8-byte chunk head: a length of 0x7FFFFFF0 and the type tEXt. It is inserted at 33, right
    // after the header chunk, which is 8 + 4 + 4 + 13 + 4 bytes. Only 11000 filler bytes follow
    // before the original chunks, so the claimed length reaches far past the end of the file.
    QByteArray chunk(8, '\0');
    PutBe32(chunk, 0, 0x7FFFFFF0u);
    chunk.replace(4, 4, "tEXt");
    return png.left(33) + chunk + QByteArray(11000, 'x') + png.mid(33);
}

// An 8-bit run-length BMP, rows of the given runs (count, colour index)
// bottom up, each ended by end-of-line, then end-of-bitmap.
QByteArray RleBmp(int width, int height, bool endOfBitmap = true)
{
    // Each row is encoded as runs of up to 5 pixels, with the colour index cycling through the
    // four palette entries. For a width of 23, that gives runs 5, 5, 5, 5, 3, which is 10 bytes
    // plus 2 for end-of-line, so 12 bytes a row. Nine rows give 108 bytes, plus 2 for
    // end-of-bitmap makes 110.
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 5) {
            data.append(static_cast<char>(std::min(5, width - x)));
            data.append(static_cast<char>((x / 5 + y) % 4));
        }
        data.append(QByteArray("\0\0", 2));
    }
    if (endOfBitmap)
        data.append(QByteArray("\0\1", 2));
    const int palette = 4 * 4;
    // The 14-byte file header, the 40-byte info header and 4 palette entries of 4 bytes each make
    // 70 bytes, which is also the data offset written at 10.
    QByteArray out(14 + 40 + palette, '\0');
    out[0] = 'B';
    out[1] = 'M';
    // The file size goes at 2, the data offset at 10, and the info header size at 14. Width and
    // height go at 18 and 22; a positive height means rows run bottom up. Planes go at 26, bits
    // per pixel at 28, the compression at 30, the data size at 34 and the palette count at 46.
    PutLe32(out, 2, static_cast<std::uint32_t>(out.size() + data.size()));
    PutLe32(out, 10, static_cast<std::uint32_t>(out.size()));
    PutLe32(out, 14, 40);
    PutLe32(out, 18, static_cast<std::uint32_t>(width));
    PutLe32(out, 22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 8;
    PutLe32(out, 30, 1); // RLE8
    PutLe32(out, 34, static_cast<std::uint32_t>(data.size()));
    PutLe32(out, 46, 4);
    const QRgb colours[] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200), qRgb(240, 240, 0)};
    for (int i = 0; i < 4; ++i)
        PutLe32(out, 54 + 4 * i, colours[i] & 0xFFFFFFu);
    return out + data;
}

// 23 is not a multiple of 5, so each row ends with a shorter run.
QByteArray SmallRleBmp() { return RleBmp(23, 9); }

// The run-length data cut in the middle, the header's sizes made to agree.
QByteArray RleCutConsistently(const QByteArray& bmp)
{
    // For the 180-byte SmallRleBmp, this keeps 90 bytes and records a data size of 20 (90 - 70).
    // With the sizes agreeing, only the missing rows show the cut.
    QByteArray out = bmp.left(bmp.size() / 2);
    PutLe32(out, 2, static_cast<std::uint32_t>(out.size()));
    PutLe32(out, 34, static_cast<std::uint32_t>(out.size() - 70));
    return out;
}

QByteArray BmpDeclaring(const QByteArray& bmp, std::uint32_t width, std::uint32_t height)
{
    // Overwrites the declared width and height only; the pixel data and every other size field
    // stay as they were.
    QByteArray out = bmp;
    PutLe32(out, 18, width);
    PutLe32(out, 22, height);
    return out;
}

// A 35-byte GIF whose screen and frame are both 16383 pixels square.
QByteArray TinyHugeGif()
{
    // The length is given because the bytes contain zeros.
    return QByteArray("GIF89a\xFF\x3F\xFF\x3F\x80\0\0"
                      "\0\0\0\xFF\xFF\xFF"
                      ",\0\0\0\0\xFF\x3F\xFF\x3F\0"
                      "\x02\x02\x4C\x01\0;",
                      35);
}

// One row of the table: whole builds a well-formed file, and stored turns it into the file the
// test actually loads. Both are written with the case's extension.
struct IntegrityCase {
    const char* name;
    const char* extension;
    std::function<QByteArray()> whole;
    std::function<QByteArray(const QByteArray&)> stored; // made from the whole file
    LoadProblem expected; // None: loads, pixel-identical to the whole file
};

// Aborts the whole run with qFatal, rather than failing one test, if the bytes cannot all be
// written.
QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

class FaceIntegrity : public testing::TestWithParam<IntegrityCase> {};

TEST_P(FaceIntegrity, LoadsWhatIsWholeAndRefusesTheRest)
{
    const IntegrityCase& c = GetParam();
    QTemporaryDir dir;
    const QByteArray whole = c.whole();
    const QString ext = QString::fromLatin1(c.extension);
    // The whole file must load first, so that a refusal of the stored file can only come from the
    // change made by stored.
    const Image reference = LoadImage(Write(dir, QStringLiteral("whole.") + ext, whole));
    ASSERT_FALSE(reference.IsEmpty()) << LoadProblemText(reference.Problem()).toStdString();
    const Image loaded = LoadImage(Write(dir, QStringLiteral("stored.") + ext, c.stored(whole)));
    if (c.expected == LoadProblem::None) {
        ASSERT_FALSE(loaded.IsEmpty()) << LoadProblemText(loaded.Problem()).toStdString();
        // A load must match the whole file pixel for pixel, so trailing bytes that leak into the
        // picture fail here.
        EXPECT_EQ(loaded.ToQImage(), reference.ToQImage());
    } else {
        EXPECT_TRUE(loaded.IsEmpty());
        EXPECT_EQ(LoadProblemText(loaded.Problem()), LoadProblemText(c.expected));
    }
}

// A JPEG may be read reduced while it is decoded; what the full read
// refuses, the reduced one refuses for the same reason.
TEST_P(FaceIntegrity, AReducedReadRefusesWhatTheFullReadRefuses)
{
    const IntegrityCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("stored.") + QString::fromLatin1(c.extension), c.stored(c.whole()));
    // A least size of 8x6 is one eighth of 64x48 on each side. No pixels are compared, only
    // whether the load is refused and why, because a reduced picture need not match the full one.
    const Image reduced = LoadImage(path, {.leastSize = QSize(8, 6)});
    EXPECT_EQ(reduced.IsEmpty(), c.expected != LoadProblem::None);
    EXPECT_EQ(LoadProblemText(reduced.Problem()), LoadProblemText(c.expected));
}

QByteArray Same(const QByteArray& b) { return b; }
QByteArray WithTail(const QByteArray& b) { return b + Tail(7); }
// Drops the last two bytes, the JPEG end-of-image marker.
QByteArray WithoutEnd(const QByteArray& b) { return b.chopped(2); }
QByteArray CutWithEnd(const QByteArray& b) { return CutInScan(b); }
QByteArray CutPlain(const QByteArray& b) { return Cut(b); }
// A plain half cut, followed by a complete end chunk, so the file still looks closed.
QByteArray CutPngEndPutBack(const QByteArray& b) { return Cut(b, "\0\0\0\0IEND\xAE\x42\x60\x82"); }
// The single byte ';' is the GIF trailer.
QByteArray CutGifTrailerPutBack(const QByteArray& b) { return Cut(b, ";"); }
// Drops the last byte, which is the GIF trailer.
QByteArray WithoutTrailer(const QByteArray& b) { return b.chopped(1); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FaceIntegrity,
    testing::Values(
        IntegrityCase{"jpeg_whole", "jpg", Jpeg, Same, LoadProblem::None},
        IntegrityCase{"jpeg_motion_photo", "jpg", Jpeg, WithTail, LoadProblem::None},
        IntegrityCase{"jpeg_no_end_marker", "jpg", Jpeg, WithoutEnd, LoadProblem::None},
        IntegrityCase{"jpeg_cut", "jpg", Jpeg, CutPlain, LoadProblem::DamagedJpeg},
        IntegrityCase{"jpeg_cut_end_marker_put_back", "jpg", Jpeg, CutWithEnd, LoadProblem::DamagedJpeg},
        IntegrityCase{"jpeg_header_only", "jpg", Jpeg, [](const QByteArray& b) { return b.left(200); },
                      LoadProblem::DamagedJpeg},
        IntegrityCase{"jpeg_declares_22000_square", "jpg", Jpeg,
                      [](const QByteArray& b) { return JpegDeclaring(b, 22000, 22000); }, LoadProblem::DamagedJpeg},
        IntegrityCase{"arithmetic_jpeg_declares_over_2_gib", "jpg", Jpeg,
                      [](const QByteArray& b) { return ArithmeticJpegDeclaring(b, 30000, 20000); },
                      LoadProblem::TooLarge},
        IntegrityCase{"jpeg_declares_more_rows", "jpg", Jpeg,
                      [](const QByteArray& b) { return JpegDeclaring(b, 64, 96); }, LoadProblem::DamagedJpeg},
        IntegrityCase{"progressive_motion_photo", "jpg", ProgressiveJpeg, WithTail, LoadProblem::None},
        IntegrityCase{"progressive_no_end_marker", "jpg", ProgressiveJpeg, WithoutEnd, LoadProblem::None},
        IntegrityCase{"progressive_cut_between_scans", "jpg", ProgressiveJpeg, WithoutLastScan,
                      LoadProblem::DamagedJpeg},
        IntegrityCase{"progressive_cut_end_marker_put_back", "jpg", ProgressiveJpeg, CutWithEnd,
                      LoadProblem::DamagedJpeg},
        IntegrityCase{"png_trailing_data", "png", Png, WithTail, LoadProblem::None},
        IntegrityCase{"png_cut", "png", Png, CutPlain, LoadProblem::DamagedPng},
        IntegrityCase{"png_cut_end_put_back", "png", Png, CutPngEndPutBack, LoadProblem::DamagedPng},
        IntegrityCase{"png_text_claims_2_gib", "png", Png, PngWithHugeText, LoadProblem::DamagedPng},
        IntegrityCase{"png_declares_30000_square", "png", Png,
                      [](const QByteArray& b) { return PngDeclaring(b, 30000, 30000); }, LoadProblem::DamagedPng},
        IntegrityCase{"png_declares_more_rows", "png", Png,
                      [](const QByteArray& b) { return PngDeclaring(b, 64, 60); }, LoadProblem::DamagedPng},
        IntegrityCase{"gif_trailing_data", "gif", Gif, WithTail, LoadProblem::None},
        IntegrityCase{"gif_no_trailer", "gif", Gif, WithoutTrailer, LoadProblem::None},
        IntegrityCase{"gif_cut", "gif", Gif, CutPlain, LoadProblem::DamagedGif},
        IntegrityCase{"gif_blocks_missing_trailer_put_back", "gif", Gif, CutGifTrailerPutBack,
                      LoadProblem::DamagedGif},
        IntegrityCase{"gif_35_bytes_16383_square", "gif", Gif, [](const QByteArray&) { return TinyHugeGif(); },
                      LoadProblem::DamagedGif},
        IntegrityCase{"bmp_trailing_data", "bmp", Bmp, WithTail, LoadProblem::None},
        IntegrityCase{"bmp_cut", "bmp", Bmp, CutPlain, LoadProblem::DamagedBmp},
        IntegrityCase{"bmp_declares_extreme_size", "bmp", Bmp,
                      [](const QByteArray& b) { return BmpDeclaring(b, 0x7FFFFFFFu, 0x80000000u); },
                      LoadProblem::DamagedBmp},
        IntegrityCase{"rle_bmp_trailing_data", "bmp", SmallRleBmp, WithTail, LoadProblem::None},
        IntegrityCase{"rle_bmp_no_end_of_bitmap", "bmp", SmallRleBmp,
                      [](const QByteArray&) { return RleBmp(23, 9, false); }, LoadProblem::None},
        IntegrityCase{"rle_bmp_cut_sizes_consistent", "bmp", SmallRleBmp, RleCutConsistently,
                      LoadProblem::DamagedBmp},
        IntegrityCase{"rle_bmp_ends_early", "bmp", SmallRleBmp,
                      [](const QByteArray& b) { return b.left(b.size() - 40) + QByteArray("\0\1", 2); },
                      LoadProblem::DamagedBmp},
        IntegrityCase{"rle_bmp_rows_end_early", "bmp", SmallRleBmp,
                      [](const QByteArray& b) { return BmpDeclaring(b, 30, 9); }, LoadProblem::DamagedBmp},
        IntegrityCase{"rle_bmp_declares_16777229_wide", "bmp", SmallRleBmp,
                      [](const QByteArray& b) { return BmpDeclaring(b, 16777229, 9); }, LoadProblem::DamagedBmp},
        IntegrityCase{"rle_bmp_declares_16384_square", "bmp", SmallRleBmp,
                      [](const QByteArray& b) { return BmpDeclaring(b, 16384, 16384); }, LoadProblem::DamagedBmp}),
    [](const testing::TestParamInfo<IntegrityCase>& param) { return std::string(param.param.name); });

// Whatever a phone appends, the picture before it loads the same.
TEST(FaceIntegrityTails, AnyTrailingBytesLeaveTheFaceAsItIs)
{
    // Every file is tried with 40 different tails. Each load must equal the same file loaded
    // without a tail.
    QTemporaryDir dir;
    struct Whole { const char* ext; QByteArray bytes; };
    const Whole files[] = {{"jpg", Jpeg()}, {"jpg", ProgressiveJpeg()}, {"png", Png()}, {"gif", Gif()},
                           {"bmp", Bmp()}, {"bmp", SmallRleBmp()}};
    for (const Whole& f : files) {
        const QString ext = QString::fromLatin1(f.ext);
        const Image reference = LoadImage(Write(dir, QStringLiteral("whole.") + ext, f.bytes));
        ASSERT_FALSE(reference.IsEmpty());
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            // The tail size is 200 + 37 * seed, running from 237 to 1680 bytes after the 12-byte
            // head. The same "tail." path is rewritten on each round.
            const Image loaded = LoadImage(Write(dir, QStringLiteral("tail.") + ext, f.bytes + Tail(seed, 200 + 37 * static_cast<int>(seed))));
            ASSERT_FALSE(loaded.IsEmpty()) << f.ext << " seed " << seed;
            EXPECT_EQ(loaded.ToQImage(), reference.ToQImage()) << f.ext << " seed " << seed;
        }
    }
}

} // namespace
} // namespace pakuma

namespace pakuma {
namespace {

// The colour channels of every pixel; alpha plays no part in a face.
bool SameColours(const Image& a, const Image& b)
{
    // Different sizes return before any row is indexed.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (((a.Row(y)[x] ^ b.Row(y)[x]) & 0xFFFFFFu) != 0)
                return false;
    return true;
}

// The loader's own decoders give the colours Qt's readers give, for every
// kind of pixel each format stores.
TEST(FaceDecoders, SameColoursAsQtsReaders)
{
    QTemporaryDir dir;
    const QImage photo = test::PhotoLikeImage(61, 37);
    // The alpha value (x * 40 + y) & 0xFF varies across the picture. For example, pixel (3, 2)
    // gets 122, so every format's alpha path is exercised.
    QImage seeThrough = photo.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < seeThrough.height(); ++y)
        for (int x = 0; x < seeThrough.width(); ++x)
            seeThrough.setPixel(x, y, (seeThrough.pixel(x, y) & 0xFFFFFFu) | (QRgb((x * 40 + y) & 0xFF) << 24));
    struct Stored { const char* name; QImage image; };
    const Stored stored[] = {
        {"rgb.png", photo},
        {"alpha.png", seeThrough},
        {"palette.png", photo.convertToFormat(QImage::Format_Indexed8)},
        {"mono.png", photo.convertToFormat(QImage::Format_Mono)},
        {"grey.png", photo.convertToFormat(QImage::Format_Grayscale8)},
        {"grey16.png", photo.convertToFormat(QImage::Format_Grayscale16)},
        {"rgba64.png", seeThrough.convertToFormat(QImage::Format_RGBA64)},
        {"rgb.bmp", photo},
        {"palette.bmp", photo.convertToFormat(QImage::Format_Indexed8)},
        {"mono.bmp", photo.convertToFormat(QImage::Format_Mono)},
        {"alpha.bmp", seeThrough},
        {"rgb.jpg", photo},
        {"grey.jpg", photo.convertToFormat(QImage::Format_Grayscale8)},
    };
    QStringList paths;
    for (const Stored& s : stored)
        paths << test::WriteImage(dir, QString::fromLatin1(s.name), s.image);
    // CMYK is left out: the loader prints it through a profile, where Qt's
    // reader takes the inks away from white (colour_test covers it).
    for (const char* name : {"interlaced.png", "two-frames.gif"})
        paths << QStringLiteral(PAKUMA_TEST_DATA "/") + QString::fromLatin1(name);
    // The GIF is written by the program's own encoder into a real file, because it is later read
    // back both by Qt and by LoadImage.
    const QString gif = dir.filePath(QStringLiteral("photo.gif"));
    QFile gifFile(gif);
    ASSERT_TRUE(gifFile.open(QIODevice::WriteOnly));
    ASSERT_TRUE(EncodeGif(photo, gifFile));
    gifFile.close();
    paths << gif;
    for (const QString& path : paths) {
        QImageReader reader(path);
        // Qt's result is wrapped in Image so that both pictures are compared through the same row
        // access.
        const Image qt(reader.read());
        ASSERT_FALSE(qt.IsEmpty()) << path.toStdString();
        const Image ours = LoadImage(path);
        EXPECT_TRUE(SameColours(ours, qt)) << path.toStdString();
    }
}

} // namespace
} // namespace pakuma
