/*
 * Judges whether an image file's bytes reach their end, by format: LooksComplete picks a check
 * from the leading bytes, JPEG looks for the end marker after the last scan, BMP compares the
 * header's declared pixel extent with the data's size, and GIF is walked record by record by
 * giflib reading from memory. Other formats, and BMP headers it cannot judge, pass as complete.
 */
#include "platform/image_completeness.h"

#include <gif_lib.h>

#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <cstdlib>

namespace pakuma {
namespace {

bool StartsWith(const QByteArray& data, const char* magic)
{
    return data.startsWith(QByteArrayView(magic, static_cast<qsizetype>(std::strlen(magic))));
}

// Entropy-coded data never holds the end-of-image marker, so a complete
// file has one after its last start-of-scan marker.
bool JpegComplete(const QByteArray& data)
{
    // Searching only from the last scan marker onward means an end marker that comes before it
    // does not count.
    const qsizetype scan = data.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
    return scan >= 0 && data.indexOf(QByteArrayView("\xFF\xD9", 2), scan) >= 0;
}

template <typename T>
T Read(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<T>(data.constData() + at);
}

// Uncompressed pixel rows have a known length; compressed ones declare theirs.
bool BmpComplete(const QByteArray& data)
{
    // Fewer than 54 bytes are not judged, since the fields read below could not all be taken from
    // them.
    if (data.size() < 54 || Read<std::uint32_t>(data, 14) < 40)
        return true; // old or odd headers: leave them to the decoder
    const std::int64_t offset = Read<std::uint32_t>(data, 10);
    const std::int64_t width = Read<std::int32_t>(data, 18);
    // The height's sign is dropped, so rows stored in either order count the same.
    const std::int64_t height = std::llabs(Read<std::int32_t>(data, 22));
    const std::int64_t bits = Read<std::uint16_t>(data, 28);
    const std::uint32_t compression = Read<std::uint32_t>(data, 30);
    std::int64_t pixelBytes = 0;
    // Rows are padded to four bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes a row.
    // Any other compression code leaves pixelBytes at 0, so only the pixel offset is checked
    // against the size.
    if (compression == 0 || compression == 3)
        pixelBytes = (width * bits + 31) / 32 * 4 * height;
    else if (compression == 1 || compression == 2)
        pixelBytes = Read<std::uint32_t>(data, 34);
    return offset + pixelBytes <= data.size();
}

struct GifSource {
    const QByteArray* data;
    qsizetype pos;
};

int ReadGif(GifFileType* gif, GifByteType* out, int length)
{
    auto* src = static_cast<GifSource*>(gif->UserData);
    // Past the end it copies fewer bytes than asked and returns that count, so giflib's read comes
    // up short instead of running off the data.
    const qsizetype n = std::min<qsizetype>(length, src->data->size() - src->pos);
    std::memcpy(out, src->data->constData() + src->pos, static_cast<std::size_t>(n));
    src->pos += n;
    return static_cast<int>(n);
}

// Walks the stream's records with giflib, skipping the compressed pixel
// blocks without decoding them; a stream cut before its trailer fails.
bool WalkGif(GifFileType* gif)
{
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK)
            return false;
        GifByteType* block = nullptr;
        int code = 0;
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif) != GIF_OK || DGifGetCode(gif, &code, &block) != GIF_OK)
                return false;
            while (block)
                if (DGifGetCodeNext(gif, &block) != GIF_OK)
                    return false;
            break;
        case EXTENSION_RECORD_TYPE:
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return false;
            while (block)
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return false;
            break;
        case TERMINATE_RECORD_TYPE:
            // A trailer reached with no image read before it counts as incomplete.
            return gif->ImageCount > 0;
        default:
            return false;
        }
    }
}

bool GifComplete(const QByteArray& data)
{
    GifSource src{&data, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&src, ReadGif, &error);
    if (!gif)
        return false;
    const bool ok = WalkGif(gif);
    // The handle is closed on either outcome, after the result has been taken.
    DGifCloseFile(gif, &error);
    return ok;
}

} // namespace

bool LooksComplete(const QByteArray& data)
{
    if (StartsWith(data, "\xFF\xD8\xFF"))
        return JpegComplete(data);
    if (StartsWith(data, "BM"))
        return BmpComplete(data);
    if (StartsWith(data, "GIF8"))
        return GifComplete(data);
    return true;
}

} // namespace pakuma
