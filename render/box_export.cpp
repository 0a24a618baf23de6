#include "platform/codecs/image_saver.h"
#include "render/box_renderer.h"

#include <QCoreApplication>
#include <QPainter>

#include <new>

namespace pakuma {
namespace {

// The picture centred on a margin of the background colour that makes it
// the size given; the odd pixel of an uneven margin goes right and down, as
// on the canvas.
QImage WithMargin(const QImage& picture, QSize size, Qt::GlobalColor background)
{
    if (!size.isValid() || size == picture.size())
        return picture;
    QImage framed(size, picture.format());
    if (framed.isNull())
        return framed;
    framed.fill(background);
    QPainter painter(&framed);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    return framed;
}

// The rectangle of the image, transparent where it reaches beyond it.
QImage CutOut(const QImage& image, const QRect& rect)
{
    if (rect == image.rect() && image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    QImage cut(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (cut.isNull() || image.isNull())
        return {};
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), image, rect);
    return cut;
}

bool Holdable(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= Surface::kMaxPixels / height;
}

} // namespace

bool CBoxRenderer::Save(const QString& path)
{
    if (m_noSurfaces)
        return Saved(WriteResult::Failure(QCoreApplication::translate("SaveProblem", "nothing has been rendered yet")));
    if (!m_renderFailure.isEmpty())
        return Saved(WriteResult::Failure(m_renderFailure));
    if (!Holdable(m_boxWidth, m_boxHeight))
        return Saved(WriteResult::Failure(QCoreApplication::translate("SaveProblem", "the box picture is empty or too large to save")));
    const QSize size = m_export.outputSize.isValid() ? m_export.outputSize : QSize(m_boxWidth, m_boxHeight);
    if (!Holdable(size.width(), size.height()))
        return Saved(WriteResult::Failure(QCoreApplication::translate("SaveProblem", "the picture is too large to save")));
    // Within the limits, a picture that cannot be made is short of memory.
    QImage written;
    try {
        written = Picture(path);
    } catch (const std::bad_alloc&) {
    }
    if (written.isNull())
        return Saved(WriteResult::Failure(NotEnoughMemory(size.width(), size.height())));
    return Saved(WriteImageFile(written, path, m_export.jpegQuality, m_export.pngCompression, m_export.format));
}

QImage CBoxRenderer::Picture(const QString& path)
{
    const BoxLayout& l = m_renderLayout;
    // A canvas that is the box picture (as the command line renders it) is
    // written as it is; otherwise the picture is cut from it.
    const bool canvasIsPicture = l.cX == 0 && l.cY == 0 && m_canvasDC.Width() == m_boxWidth
        && m_canvasDC.Height() == m_boxHeight && l.boxW == m_boxWidth && l.boxH == m_boxHeight;
    // Allocated here so that a picture too large fails before anything is
    // said; whitened only where it is used.
    Surface picture;
    if (!canvasIsPicture && !picture.Allocate(m_boxWidth, m_boxHeight))
        return {};
    // Not clamped: a canvas narrower or lower than the box picture by two
    // pixels or more halves to a negative offset.
    if ((l.canvasW - l.boxW) / 2 < 0 || (l.canvasH - l.boxH) / 2 < 0)
        ShowMessage(kMsgPartialSave);
    const std::optional<ImageFormat> format = m_export.format ? m_export.format : FormatForPath(path);
    if (m_export.transparent && format && InfoOf(*format).holdsAlpha) {
        // Where the box picture reaches beyond the canvas, the file is clear.
        const QRect box(static_cast<int>(l.cX), static_cast<int>(l.cY), m_boxWidth, m_boxHeight);
        return WithMargin(CutOut(TransparentCanvas(), box), m_export.outputSize, Qt::transparent);
    }
    if (canvasIsPicture)
        return WithMargin(m_canvasDC.Image(), m_export.outputSize, Qt::white);
    // Where the box picture reaches beyond the canvas, the file stays white.
    picture.FillWhite();
    picture.CopyFrom(m_canvasDC, {l.cX, l.cY, l.boxW, l.boxH}, 0, 0);
    return WithMargin(picture.Image(), m_export.outputSize, Qt::white);
}

} // namespace pakuma
