#include "platform/pixels/nearest_stretch.h"
#include "render/box_renderer.h"
#include "render/perspective_face.h"
#include "render/smooth_face.h"
#include "render/wide_math.h"

#include <algorithm>
#include <vector>

namespace pakuma {

// One face as a run of columns: column k sits at canvas x = firstX + k and
// is inset by s at top and bottom, s shrinking linearly toward the front
// edge. The product is formed before the division.
struct CBoxRenderer::Face {
    const QString& path;
    const QString& failureText;
    std::int64_t firstX;
    std::int64_t width;
    std::int64_t shortening; // dL or dR
    bool farEdgeFirst;       // the left face counts its columns from the far edge

    std::int64_t Inset(std::int64_t k) const
    {
        return shortening * (farEdgeFirst ? width - k : k) / width;
    }
};

namespace {

// How much larger than the face a JPEG reduced while decoding must stay.
// Its reduced pixels are means over whole blocks, which a face pixel's
// edges cut; with four or more of them across a face pixel, the error
// against the mean over the full-size image stays a small part of the
// smooth mode's own (measured with bench/smooth_quality: at 4x it is
// 0.4 % on a photograph, at 2x 0.7 %).
constexpr std::int64_t kReducedMargin = 4;

// The size an image may be reduced to for a face of this width and tallest
// column; the insets change linearly, so the tallest is at one of the ends.
QSize LeastImageSize(std::int64_t width, std::int64_t totalHeight, std::int64_t insetAtFirst,
                     std::int64_t insetAtLast)
{
    const std::int64_t tallest = totalHeight - 2 * std::min(insetAtFirst, insetAtLast);
    return {SaturateInt32(kReducedMargin * width), SaturateInt32(kReducedMargin * tallest)};
}

// Work beyond which the rows a face samples are not worked out: so many
// columns of different heights sample nearly every row anyway.
constexpr std::int64_t kRowWalksPerImageRow = 8;

} // namespace

// The picture rows and columns that face columns [first, last) read from
// a picture of the size, as StretchColumns reads them: every row where
// working them out would cost more than decoding them, and every column
// where they are most of them.
ImagePart CBoxRenderer::SampledPart(const Face& face, const BoxLayout& l, std::int64_t first, std::int64_t last,
                                    QSize size) const
{
    return {SampledRows(face, l, first, last, size.height()), SampledColumns(face, first, last, size.width())};
}

std::vector<std::int32_t> CBoxRenderer::SampledColumns(const Face& face, std::int64_t first, std::int64_t last,
                                                       std::int64_t imageWidth) const
{
    std::vector<std::int32_t> columns;
    if (first >= last || imageWidth <= 0)
        return columns;
    const PerspectiveSpread spread = SpreadOf(m_settings.totalHeight, face.shortening, face.farEdgeFirst);
    const bool perspective = m_options.perspective && spread.Applies();
    NearestStep step(imageWidth, face.width, first);
    for (std::int64_t k = first; k < last; ++k, step.Next()) {
        const std::int64_t x = perspective ? PerspectiveColumn(spread, k, face.width, imageWidth) : step.Index();
        if (x >= 0 && x < imageWidth)
            columns.push_back(static_cast<std::int32_t>(x));
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    if (2 * static_cast<std::int64_t>(columns.size()) >= imageWidth)
        columns.clear(); // most of them: kept whole, with no map to look them up in
    return columns;
}

std::vector<std::int32_t> CBoxRenderer::SampledRows(const Face& face, const BoxLayout& l, std::int64_t first,
                                                    std::int64_t last, std::int64_t imageHeight) const
{
    std::vector<bool> wanted(static_cast<std::size_t>(std::max<std::int64_t>(0, imageHeight)));
    std::int64_t budget = kRowWalksPerImageRow * imageHeight + l.canvasH;
    std::int64_t lastHeight = -1, lastBegin = -1, lastEnd = -1;
    for (std::int64_t k = first; k < last && budget >= 0; ++k) {
        const std::int64_t s = face.Inset(k);
        const std::int64_t top = l.cY + s;
        const std::int64_t height = std::int64_t{m_settings.totalHeight} - 2 * s;
        const std::int64_t begin = std::max<std::int64_t>(0, -top);
        const std::int64_t end = std::min(height, l.canvasH - top);
        if (height <= 0 || begin >= end || (height == lastHeight && begin == lastBegin && end == lastEnd))
            continue;
        lastHeight = height;
        lastBegin = begin;
        lastEnd = end;
        budget -= end - begin;
        if (budget < 0)
            break;
        NearestStep step(imageHeight, height, begin);
        for (std::int64_t r = begin; r < end; ++r, step.Next())
            wanted[static_cast<std::size_t>(step.Index())] = true;
    }
    std::vector<std::int32_t> rows;
    for (std::size_t y = 0; y < wanted.size(); ++y)
        if (budget < 0 || wanted[y])
            rows.push_back(static_cast<std::int32_t>(y));
    return rows;
}

void CBoxRenderer::DrawFaces()
{
    const BoxLayout l = Layout();
    m_renderLayout = l;
    m_boxWidth = SaturateInt32(l.boxW);
    m_boxHeight = SaturateInt32(l.boxH);
    DrawFace({m_rightImagePath, kMsgCantLoadRight, l.xF, m_settings.rightWidth, l.dR, false}, l);
    DrawFace({m_leftImagePath, kMsgCantLoadLeft, l.xL, m_settings.leftWidth, l.dL, true}, l);
}

void CBoxRenderer::DrawFace(const Face& face, const BoxLayout& l)
{
    const QSize leastSize = m_options.smooth && face.width > 0
        ? LeastImageSize(face.width, m_settings.totalHeight, face.Inset(0), face.Inset(face.width - 1))
        : QSize();
    // The whole image is stretched onto the scratch surface at its origin and
    // column k copied from there, so a column lands only where both its
    // canvas x and its place k on the scratch surface lie inside, and only
    // its rows that fit on the scratch surface's height. The rest would be
    // clipped and is not computed.
    const std::int64_t first = std::max<std::int64_t>(0, -face.firstX);
    const std::int64_t last = std::min({face.width, l.canvasW - face.firstX, l.canvasW});
    const Image image = m_options.smooth ? LoadFaceImage(face.path, leastSize)
                                         : LoadFacePart(face.path, [&](QSize size) {
                                               return SampledPart(face, l, first, last, size);
                                           });
    AwaitCanvas();
    // The face is walked from its first column while columns lie left of the
    // canvas's right edge; a face with no such column never needs its image.
    if (face.width <= 0 || face.firstX >= m_canvasWidth)
        return;
    if (image.IsEmpty()) {
        ShowMessage(face.failureText);
        m_settings.useShadow = 0;
        m_settings.useReflection = 0;
        return;
    }
    if (m_options.smooth) {
        const FaceShape shape{face.firstX,     face.width,         l.cY, m_settings.totalHeight, face.shortening,
                              face.farEdgeFirst, m_options.perspective};
        DrawSmoothFace(m_canvasDC, image, shape, first, last, l.canvasH, m_smoothPixels[face.farEdgeFirst ? 1 : 0]);
        return;
    }
    // In perspective each column names its picture column itself, as a
    // stretch to the picture's own width takes column k from column k.
    const PerspectiveSpread spread = SpreadOf(m_settings.totalHeight, face.shortening, face.farEdgeFirst);
    const bool perspective = m_options.perspective && spread.Applies();
    std::vector<StretchedColumn> columns;
    columns.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, last - first)));
    for (std::int64_t k = first; k < last; ++k) {
        const std::int64_t s = face.Inset(k);
        const std::int64_t source = perspective ? PerspectiveColumn(spread, k, face.width, image.Width()) : k;
        columns.push_back({source, face.firstX + k, l.cY + s, std::int64_t{m_settings.totalHeight} - 2 * s, l.canvasH});
    }
    DrawFaceColumns(image, perspective ? image.Width() : face.width, columns);
}

void CBoxRenderer::DrawFaceColumns(const Image& image, std::int64_t faceWidth,
                                   std::span<const StretchedColumn> columns)
{
    StretchColumns(m_canvasDC, image, faceWidth, columns);
}

} // namespace pakuma
