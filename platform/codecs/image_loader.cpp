#include "platform/codecs/image_loader.h"

#include "platform/codecs/load_steps.h"

#include "platform/codecs/face_decoder.h"
#include "platform/codecs/turned_as_decoded.h"
#include "platform/files/face_file.h"
#include "platform/codecs/image_format.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <variant>

namespace pakuma {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kPictureLimit = std::uint64_t{kImageAllocationLimitMb} * kMiB;
// A picture above this size, declared by a file that would have to be
// compressed more than kTrialRatio : 1, is decoded once without keeping its
// pixels before they are allocated: such a file is refused at the cost of
// one row, not of the picture it claims.
constexpr std::uint64_t kTrialAbove = 96 * kMiB;
constexpr std::uint64_t kTrialRatio = 64;
// Decoder buffers may exceed kWorkFloor only in proportion to the file. With
// both floors, refusing a file of under 1 MiB takes less than 256 MiB.
constexpr std::uint64_t kWorkFloor = 96 * kMiB;
constexpr std::uint64_t kWorkPerFileByte = 96;

// Formats that are images but not faces this program reads.
LoadProblem Other(QFile& file)
{
    return QImageReader::imageFormat(&file).isEmpty() ? LoadProblem::NotAnImage : LoadProblem::Unsupported;
}

// Bytes per pixel while the picture is decoded and turned into 32-bit
// words; a decoder that allocates for itself may use any format.
std::uint64_t DecodedBytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 8;
    const std::uint64_t decoded = QImage::toPixelFormat(format).bitsPerPixel() / 8;
    const bool kept = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    return decoded + (kept ? 0 : 4);
}

// Everything a face takes at once: the decoded picture, its 32-bit copy
// and the spare 32-bit copies a caller asks for (a turned picture).
LoadProblem Weigh(const FaceDecoder& decoder, std::uint64_t fileBytes, LoadProblem damaged, int spareCopies)
{
    const QSize size = decoder.Size();
    if (size.isEmpty())
        return damaged;
    const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    if (decoder.LeastBytes() > fileBytes)
        return damaged;
    const std::uint64_t perPixel = DecodedBytesPerPixel(decoder.PixelFormat()) + 4 * std::uint64_t(spareCopies);
    if (pixels * perPixel > kPictureLimit)
        return LoadProblem::TooLarge;
    const std::uint64_t work = decoder.WorkBytes();
    if (work > kPictureLimit || (work > kWorkFloor && work / kWorkPerFileByte > fileBytes))
        return LoadProblem::TooLarge;
    return LoadProblem::None;
}

// Whether the picture the decoder will give is large for a file this small.
bool TrialFirst(const FaceDecoder& decoder, std::uint64_t fileBytes)
{
    const QSize size = decoder.Size();
    const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    const std::uint64_t footprint = pixels * DecodedBytesPerPixel(decoder.PixelFormat());
    return footprint > kTrialAbove && footprint / kTrialRatio > fileBytes;
}

LoadProblem ReadHeader(FaceDecoder& decoder, QSize least)
{
    const LoadProblem p = decoder.ReadHeader();
    return p != LoadProblem::None || least.isEmpty() ? p : decoder.ReduceTo(least);
}

using MakeDecoder = std::unique_ptr<FaceDecoder> (*)(QIODevice&);

// Reads the header and weighs the declared picture against the file and the
// memory limits; a suspiciously small file is decoded once without keeping
// pixels. On success the decoder stands before the first frame's pixels.
LoadProblem Prepare(QFile& file, MakeDecoder make, LoadProblem damaged, QSize least, int spareCopies,
                    std::unique_ptr<FaceDecoder>& decoder)
{
    decoder = make(file);
    const auto fileBytes = std::uint64_t(file.size());
    if (const LoadProblem p = decoder->ReadHeader(); p != LoadProblem::None)
        return p;
    // The declared picture is weighed at its full size also when it is read
    // reduced, so that a reduced read refuses what a full one does.
    if (const LoadProblem p = Weigh(*decoder, fileBytes, damaged, spareCopies); p != LoadProblem::None)
        return p;
    if (!least.isEmpty())
        if (const LoadProblem p = decoder->ReduceTo(least); p != LoadProblem::None)
            return p;
    if (!TrialFirst(*decoder, fileBytes))
        return LoadProblem::None;
    if (const LoadProblem p = decoder->ReadPixels(nullptr); p != LoadProblem::None)
        return p;
    // Padding after the end mark made the file look large enough; the data
    // itself must be.
    if (decoder->LeastBytes() > std::min(fileBytes, decoder->DataEnd()))
        return damaged;
    decoder.reset();
    if (!file.seek(0))
        return LoadProblem::Unreadable;
    decoder = make(file);
    return ReadHeader(*decoder, least);
}

// The whole first frame of a prepared decoder, in sRGB.
Image DecodeWhole(FaceDecoder* decoder)
{
    // A decoder without a pixel format of its own allocates the picture,
    // whose colours are then turned once it is whole.
    if (decoder->PixelFormat() == QImage::Format_Invalid) {
        QImage picture;
        if (const LoadProblem p = decoder->ReadPixels(&picture); p != LoadProblem::None)
            return Image(p);
        if (const LoadProblem p = ConvertToSrgb(picture, decoder->Colour()); p != LoadProblem::None)
            return Image(p);
        return Image(std::move(picture));
    }
    // A refused colour description refuses the face before its pixels.
    auto step = SrgbStep::For(decoder->PixelFormat(), decoder->Colour());
    if (const auto* problem = std::get_if<LoadProblem>(&step))
        return Image(*problem);
    QImage picture(decoder->Size(), decoder->PixelFormat());
    if (picture.isNull())
        return Image(LoadProblem::TooLarge);
    if (const LoadProblem p = DecodeTurned(*decoder, picture, std::get<SrgbStep>(step)); p != LoadProblem::None)
        return Image(p);
    return Image(std::move(picture));
}

// Only the part wanted, where the decoder can skip the other rows; the
// whole picture where it cannot, or where every row is wanted.
Image DecodePart(FaceDecoder* decoder, const PartFor& partFor)
{
    const QSize size = decoder->Size();
    if (!decoder->ReadsChosenRows() || decoder->PixelFormat() == QImage::Format_Invalid)
        return DecodeWhole(decoder);
    ImagePart part = partFor(size);
    if (part.rows.size() >= static_cast<std::size_t>(size.height()))
        return DecodeWhole(decoder);
    // With no row wanted one is still decoded, so that the file is checked.
    if (part.rows.empty())
        part.rows.push_back(0);
    auto step = SrgbStep::For(decoder->PixelFormat(), decoder->Colour());
    if (const auto* problem = std::get_if<LoadProblem>(&step))
        return Image(*problem);
    const int width = part.columns.empty() ? size.width() : static_cast<int>(part.columns.size());
    QImage kept(width, static_cast<int>(part.rows.size()), decoder->PixelFormat());
    if (kept.isNull())
        return Image(LoadProblem::TooLarge);
    const std::size_t pixelBytes = QImage::toPixelFormat(kept.format()).bitsPerPixel() / 8;
    const auto take = [&](int i, const uchar* row) {
        uchar* to = kept.scanLine(i);
        if (part.columns.empty()) {
            std::memcpy(to, row, pixelBytes * std::size_t(width));
            return;
        }
        for (const std::int32_t x : part.columns) {
            std::memcpy(to, row + pixelBytes * std::size_t(x), pixelBytes);
            to += pixelBytes;
        }
    };
    if (const LoadProblem p = decoder->ReadRows(part.rows, take); p != LoadProblem::None)
        return Image(p);
    std::get<SrgbStep>(step).Rows(kept.bits(), kept.bytesPerLine(), kept.width(), 0, kept.height());
    return Image::WithPart(std::move(kept), size, part.rows, part.columns);
}

struct Reader {
    MakeDecoder make;
    LoadProblem damaged;
};

std::optional<ImageFormat> FormatOf(QFile& file) { return FormatOfContent(file.peek(kSignatureBytes)); }

// The face decoder for the file's first bytes, or the problem with a file
// that is none of the four formats.
std::variant<Reader, LoadProblem> Open(QFile& file)
{
    const std::optional<ImageFormat> format = FormatOf(file);
    if (!format)
        return Other(file);
    // No default: a new format fails to compile until it has a decoder.
    switch (*format) {
    case ImageFormat::Jpeg:
        return Reader{MakeJpegDecoder, LoadProblem::DamagedJpeg};
    case ImageFormat::Png:
        return Reader{MakePngDecoder, LoadProblem::DamagedPng};
    case ImageFormat::Gif:
        return Reader{MakeGifDecoder, LoadProblem::DamagedGif};
    case ImageFormat::Bmp:
        return Reader{MakeBmpDecoder, LoadProblem::DamagedBmp};
    case ImageFormat::Webp:
        return Reader{MakeWebpDecoder, LoadProblem::DamagedWebp};
    case ImageFormat::Tiff:
        return Reader{MakeTiffDecoder, LoadProblem::DamagedTiff};
    }
    return LoadProblem::Unsupported;
}

// The face file at path, opened in `file`, and its decoder; or why there is none.
std::variant<Reader, LoadProblem> OpenReader(const QString& path, QFile& file)
{
    if (const LoadProblem p = OpenFaceFile(path, file); p != LoadProblem::None)
        return p;
    return Open(file);
}

// The face file at path opened and its header weighed; then `decode`
// makes the image from the decoder standing before its pixels.
template <typename DecodeWith>
Image LoadWith(const QString& path, QSize least, int spareCopies, DecodeWith decode)
{
    QFile file;
    const auto reader = OpenReader(path, file);
    if (const auto* problem = std::get_if<LoadProblem>(&reader))
        return Image(*problem);
    const auto& [make, damaged] = std::get<Reader>(reader);
    std::unique_ptr<FaceDecoder> decoder;
    if (const LoadProblem p = Prepare(file, make, damaged, least, spareCopies, decoder); p != LoadProblem::None)
        return Image(p);
    return decode(decoder.get());
}

} // namespace

Image LoadImage(const QString& path, const LoadOptions& options)
{
    if (options.reducedTo)
        return LoadReducedCopy(path, options.reducedTo);
    if (options.orientation == Orientation::FromExif)
        return LoadUpright(path, options.leastSize);
    if (options.part)
        return LoadWith(path, {}, 0, [&options](FaceDecoder* decoder) { return DecodePart(decoder, options.part); });
    return LoadWith(path, options.leastSize, options.spareCopies, DecodeWhole);
}

bool DecodesReduced(const QString& path)
{
    QFile file;
    return OpenFaceFile(path, file) == LoadProblem::None && FormatOf(file) == ImageFormat::Jpeg;
}

LoadProblem SniffImageFile(const QString& path)
{
    QFile file;
    if (const LoadProblem p = OpenFaceFile(path, file); p != LoadProblem::None)
        return p;
    return FormatOf(file) ? LoadProblem::None : Other(file);
}

LoadProblem ProbeImageFile(const QString& path)
{
    QFile file;
    const auto reader = OpenReader(path, file);
    if (const auto* problem = std::get_if<LoadProblem>(&reader))
        return *problem;
    const auto& [make, damaged] = std::get<Reader>(reader);
    std::unique_ptr<FaceDecoder> decoder;
    return Prepare(file, make, damaged, {}, 0, decoder);
}

QSize ImageFileSize(const QString& path)
{
    QFile file;
    const auto reader = OpenReader(path, file);
    if (!std::holds_alternative<Reader>(reader))
        return {};
    const std::unique_ptr<FaceDecoder> decoder = std::get<Reader>(reader).make(file);
    return decoder->ReadHeader() == LoadProblem::None ? decoder->Size() : QSize();
}

} // namespace pakuma
