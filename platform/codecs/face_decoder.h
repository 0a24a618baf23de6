#pragma once

#include "platform/codecs/face_colour.h"
#include "platform/codecs/load_problem.h"

#include <QImage>
#include <QIODevice>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace pakuma {

// Decodes the first frame of one image file, read from the device as the
// decoder needs it. The loader reads the header, weighs the declared size
// against the file's and the memory limits, and only then asks for pixels.
class FaceDecoder {
public:
    virtual ~FaceDecoder() = default;

    // Reads everything before the first frame's pixel data.
    virtual LoadProblem ReadHeader() = 0;
    virtual QSize Size() const = 0;
    virtual QImage::Format PixelFormat() const = 0;
    // The fewest bytes in which the format can store the declared picture; a
    // shorter file cannot hold all of its pixels.
    virtual std::uint64_t LeastBytes() const = 0;
    // Memory the decoder needs besides the picture itself.
    virtual std::uint64_t WorkBytes() const { return 0; }
    // After ReadHeader: decode the picture reduced, to no less than `least`
    // in either direction, where the format can do so while decoding; Size()
    // then tells the reduced size. Others keep the full size.
    virtual LoadProblem ReduceTo(QSize /*least*/) { return LoadProblem::None; }
    // Decodes the first frame into image (Size() and PixelFormat(), from
    // the loader), or only checks that all of its data is there when image
    // is null. Anything short of the whole frame is a problem.
    virtual LoadProblem ReadPixels(QImage* image) = 0;
    // After ReadPixels: where the file's data ends, with the format's end
    // mark; what follows the mark is no data. Formats without one end with
    // the file.
    virtual std::uint64_t DataEnd() { return UINT64_MAX; }
    // After ReadHeader: what the file says of its colours, and what the
    // decoded pixels hold; the loader turns them into sRGB.
    virtual FaceColour Colour() const { return {}; }

    // After ReadHeader: whether ReadRows can decode chosen rows alone.
    virtual bool ReadsChosenRows() const { return false; }
    // Decodes only the rows (ascending, each below Size().height()), each
    // handed to `take` with its place in the list while it is current, in
    // PixelFormat(). The rest of the frame's data is still read and checked,
    // so a damaged file is refused as ReadPixels refuses it.
    using TakeRow = std::function<void(int index, const uchar* row)>;
    virtual LoadProblem ReadRows(std::span<const std::int32_t> /*rows*/, const TakeRow& /*take*/)
    {
        return LoadProblem::Unsupported;
    }

    // Told, while ReadPixels decodes, how many rows from the top are whole,
    // by decoders that make rows in order; the others tell nothing.
    void TellRowsDone(std::function<void(int)> rowsDone) { m_rowsDone = std::move(rowsDone); }

protected:
    void RowsDone(int rows) const
    {
        if (m_rowsDone)
            m_rowsDone(rows);
    }

private:
    std::function<void(int)> m_rowsDone;
};

std::unique_ptr<FaceDecoder> MakeJpegDecoder(QIODevice& in);
std::unique_ptr<FaceDecoder> MakeGifDecoder(QIODevice& in);
std::unique_ptr<FaceDecoder> MakePngDecoder(QIODevice& in);
std::unique_ptr<FaceDecoder> MakeBmpDecoder(QIODevice& in);
std::unique_ptr<FaceDecoder> MakeWebpDecoder(QIODevice& in);
std::unique_ptr<FaceDecoder> MakeTiffDecoder(QIODevice& in);

// Blocks of 8 x 8 pixels needed to cover a length.
inline std::uint64_t Blocks8(std::uint64_t length) { return (length + 7) / 8; }

} // namespace pakuma
