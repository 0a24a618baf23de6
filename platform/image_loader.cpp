#include "platform/image_loader.h"

#include "platform/face_decoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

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

enum class Kind { Bmp, Jpeg, Png, Gif, Other };

Kind Sniff(const QByteArray& head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return Kind::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Kind::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Kind::Gif;
    if (head.startsWith("BM"))
        return Kind::Bmp;
    return Kind::Other;
}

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

LoadProblem Weigh(const FaceDecoder& decoder, std::uint64_t fileBytes, LoadProblem damaged, bool& trialFirst)
{
    const QSize size = decoder.Size();
    if (size.isEmpty())
        return damaged;
    const std::uint64_t pixels = std::uint64_t(size.width()) * std::uint64_t(size.height());
    const std::uint64_t picture = pixels * 4;
    if (decoder.LeastBytes() > fileBytes)
        return damaged;
    if (picture > kPictureLimit)
        return LoadProblem::TooLarge;
    const std::uint64_t work = decoder.WorkBytes();
    if (work > kPictureLimit || (work > kWorkFloor && work / kWorkPerFileByte > fileBytes))
        return LoadProblem::TooLarge;
    const std::uint64_t footprint = pixels * DecodedBytesPerPixel(decoder.PixelFormat());
    trialFirst = footprint > kTrialAbove && footprint / kTrialRatio > fileBytes;
    return LoadProblem::None;
}

using MakeDecoder = std::unique_ptr<FaceDecoder> (*)(QIODevice&);

Image Decode(QFile& file, MakeDecoder make, LoadProblem damaged)
{
    auto decoder = make(file);
    if (const LoadProblem p = decoder->ReadHeader(); p != LoadProblem::None)
        return Image(p);
    bool trialFirst = false;
    if (const LoadProblem p = Weigh(*decoder, std::uint64_t(file.size()), damaged, trialFirst); p != LoadProblem::None)
        return Image(p);
    if (trialFirst) {
        if (const LoadProblem p = decoder->ReadPixels(nullptr); p != LoadProblem::None)
            return Image(p);
        decoder.reset();
        if (!file.seek(0))
            return Image(LoadProblem::Unreadable);
        decoder = make(file);
        if (const LoadProblem p = decoder->ReadHeader(); p != LoadProblem::None)
            return Image(p);
    }
    // A decoder without a pixel format of its own allocates the picture.
    QImage picture;
    if (decoder->PixelFormat() != QImage::Format_Invalid) {
        picture = QImage(decoder->Size(), decoder->PixelFormat());
        if (picture.isNull())
            return Image(LoadProblem::TooLarge);
    }
    if (const LoadProblem p = decoder->ReadPixels(&picture); p != LoadProblem::None)
        return Image(p);
    return Image(std::move(picture));
}

} // namespace

Image LoadImageFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Image(LoadProblem::Missing);
    if (info.isDir())
        return Image(LoadProblem::NotAnImage);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Image(LoadProblem::Unreadable);
    switch (Sniff(file.peek(8))) {
    case Kind::Jpeg:
        return Decode(file, MakeJpegDecoder, LoadProblem::DamagedJpeg);
    case Kind::Png:
        return Decode(file, MakePngDecoder, LoadProblem::DamagedPng);
    case Kind::Gif:
        return Decode(file, MakeGifDecoder, LoadProblem::DamagedGif);
    case Kind::Bmp:
        return Decode(file, MakeBmpDecoder, LoadProblem::DamagedBmp);
    case Kind::Other:
        break;
    }
    return Image(Other(file));
}

} // namespace pakuma
