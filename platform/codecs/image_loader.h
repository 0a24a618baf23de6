#pragma once

#include "platform/codecs/image.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace pakuma {

// Most memory a face may take, in megabytes: the decoded picture, its
// 32-bit copy and a turned copy together. Generous enough for print-size
// covers of well over 100 megapixels, small enough that a hostile header
// cannot make the program allocate without bound.
inline constexpr int kImageAllocationLimitMb = 2048;

// The part of a picture that will be read: its rows and columns, each list
// ascending and within the picture; no columns stands for all of them.
struct ImagePart {
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> columns;
};
// The part read of a picture of this size.
using PartFor = std::function<ImagePart(QSize)>;

// Whether a face keeps its pixels as stored or is turned and flipped the
// way its EXIF orientation (as phones write it) says.
enum class Orientation { AsStored, FromExif };

// How LoadImage reads a face; the defaults read the whole picture as stored.
// The first of reducedTo, orientation and part that is set decides how.
struct LoadOptions {
    // A JPEG may come out reduced while it is decoded (by 1/2, 1/4 or 1/8),
    // as far as it keeps at least this many pixels in both directions
    // (upright ones, when turned); other formats keep their full size, as
    // does an empty size.
    QSize leastSize{};
    // Turned upright from its EXIF orientation; a file without one, or one
    // that cannot be read, is left as stored.
    Orientation orientation = Orientation::AsStored;
    // 32-bit copies of the picture the caller will make (turning it): they
    // count towards the memory limit.
    int spareCopies = 0;
    // Of a JPEG only this part is kept (Image::WithPart), and only its rows
    // are decoded, its pixels exactly those of the whole picture's; the rest
    // of the data is read and checked all the same. Other formats, and a
    // JPEG of which every row is wanted, come whole.
    PartFor part{};
    // A small copy such as a thumbnail, at the size this gives for the full
    // size: a JPEG reduced while decoding, other formats decoded whole and
    // then reduced. The header is checked before this is asked; an empty
    // size gives an empty image.
    std::function<QSize(QSize)> reducedTo{};
};

// Decodes a BMP, JPEG, PNG, GIF, WebP or TIFF file (the first frame of a GIF
// or an animated WebP, the first page of a TIFF), reading it from the disk
// as the decoder goes, its colours in sRGB. A file loads exactly when all of
// its first frame's pixel data is there, whatever follows it. A file that
// is missing, empty, damaged, too large or not an image gives an empty image
// that names the problem.
Image LoadImage(const QString& path, const LoadOptions& options = {});

// Whether LoadImage can reduce the file while decoding it: whether
// it is a JPEG, going by its first bytes.
bool DecodesReduced(const QString& path);

// What a file's first bytes alone say, whatever its name: None for BMP,
// JPEG, PNG, GIF or WebP data (damage shows only when it is decoded),
// NotAnImage or Unsupported for other content, or why it cannot be opened.
LoadProblem SniffImageFile(const QString& path);

// Whether the problem is that the file holds no picture this program reads,
// rather than one it could not get at or decode.
inline bool IsOtherContent(LoadProblem problem)
{
    return problem == LoadProblem::NotAnImage || problem == LoadProblem::Unsupported;
}

// What LoadImage finds before it asks for pixels: the file, its format,
// its header, and whether the picture it declares fits the file and the
// memory limits. None means a decoder may be trusted with the file's size.
LoadProblem ProbeImageFile(const QString& path);

// The picture's size as the file's header declares it, read without its
// pixels; an empty size when the file is no face this program reads.
QSize ImageFileSize(const QString& path);

} // namespace pakuma
