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

// Decodes a BMP, JPEG, PNG, GIF or WebP file (the first frame of a GIF or an
// animated WebP), reading
// it from the disk as the decoder goes. A file loads exactly when all of its
// first frame's pixel data is there, whatever follows it. A file that is
// missing, empty, damaged, too large or not an image gives an empty image
// that names the problem.
Image LoadImageFile(const QString& path);

// The same, but a JPEG may come out reduced while it is decoded (by 1/2,
// 1/4 or 1/8), as far as it still has at least leastSize pixels in both
// directions; other formats keep their full size, as does an empty leastSize.
Image LoadImageAtLeast(const QString& path, QSize leastSize);

// The same, where the caller will make spareCopies 32-bit copies of the
// picture (turning it): they count towards the memory limit.
Image LoadImageWithSpareCopies(const QString& path, QSize leastSize, int spareCopies);

// The part of a picture that will be read: its rows and columns, each list
// ascending and within the picture; no columns stands for all of them.
struct ImagePart {
    std::vector<std::int32_t> rows;
    std::vector<std::int32_t> columns;
};
// The part read of a picture of this size.
using PartFor = std::function<ImagePart(QSize)>;

// The same as LoadImageFile, but of a JPEG only the part partFor names is
// kept (Image::WithPart), and only its rows are decoded, its pixels exactly
// those of the whole picture's; the rest of the data is read and checked
// all the same. Other formats, and a JPEG of which every row is wanted,
// come whole.
Image LoadImagePart(const QString& path, const PartFor& partFor);

// Whether LoadImageAtLeast can reduce the file while decoding it: whether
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

// What LoadImageFile finds before it asks for pixels: the file, its format,
// its header, and whether the picture it declares fits the file and the
// memory limits. None means a decoder may be trusted with the file's size.
LoadProblem ProbeImageFile(const QString& path);

// The picture's size as the file's header declares it, read without its
// pixels; an empty size when the file is no face this program reads.
QSize ImageFileSize(const QString& path);

} // namespace pakuma
