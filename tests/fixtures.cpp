/*
 * Makes test pictures, writes them into temporary folders, drives a CBoxRenderer through
 * RenderFixture and measures pixel differences. A RenderFixture owns one folder, message sink and
 * renderer: Configure sets the settings and canvas size, SetFaces writes the faces as PNGs and
 * points the renderer at them, and RenderFromStart reseeds the noise before each render. The
 * comparison helpers walk the first image's size, so the second must be at least as large.
 */
#include "tests/fixtures.h"

#include "render/crt_random.h"

#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <webp/decode.h>

namespace pakuma::test {

QImage SolidImage(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage PatternImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x * 3 + y * 11) & 0xFF));
    return image;
}

QImage PhotoLikeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A small repeating noise from 0 to 16 rides on smooth gradients; the masks wrap sums
            // past 255 instead of clamping.
            const int noise = (x * 73 + y * 151) % 17;
            row[x] = qRgb((x * 255 / width + noise) & 0xFF, (y * 255 / height) & 0xFF,
                          ((x + y) * 128 / (width + height) + noise * 3) & 0xFF);
        }
    }
    return image;
}

QString WriteImage(const QTemporaryDir& dir, const QString& name, const QImage& image)
{
    const QString path = dir.filePath(name);
    QImageWriter writer(path);
    // qFatal stops the whole run, so a test never goes on with a missing picture.
    if (!writer.write(image))
        qFatal("cannot write test image %s", qPrintable(path));
    return path;
}

RenderFixture::RenderFixture() { renderer.SetMessageSink(&sink); }

void RenderFixture::Configure(const BoxParams& params, int canvasW, int canvasH)
{
    ApplyParams(renderer, params);
    renderer.SetSize(canvasW, canvasH);
}

void RenderFixture::SetFaces(const QImage& left, const QImage& right)
{
    // The names are fixed, so a second call overwrites the earlier faces in the same folder.
    leftPath = WriteImage(dir, QStringLiteral("left.png"), left);
    rightPath = WriteImage(dir, QStringLiteral("right.png"), right);
    renderer.SetImagePaths(leftPath, rightPath);
}

void RenderFixture::RenderFromStart()
{
    // Seed 1 restarts the noise sequence, so two renders of the same settings can be compared
    // pixel for pixel.
    renderer.SeedNoise(1);
    renderer.Render();
}

// The deep copy keeps the result apart from the renderer's canvas, which a later render changes.
QImage RenderFixture::CanvasImage() const { return renderer.Canvas().Image().copy(); }

std::pair<QImage, QImage> RenderFixture::RenderBlackFacesTwice(const BoxParams& params, bool smooth)
{
    Configure(params, 300, 400);
    renderer.SetRenderOptions({.smooth = smooth});
    SetFaces(SolidImage(3, 3, Qt::black), SolidImage(3, 3, Qt::black));
    RenderFromStart();
    QImage first = CanvasImage();
    RenderFromStart();
    return {std::move(first), CanvasImage()};
}

std::string ParamName(std::string text)
{
    // The cast keeps bytes above 127 out of isalnum's undefined range; e.g. "C.UTF-8" becomes
    // "C_UTF_8".
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return text;
}

int GreyAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) ? qRed(p) : -1;
}

int MaxChannelDifference(const QImage& a, const QImage& b)
{
    const QImage ca = a.convertToFormat(QImage::Format_RGB32);
    const QImage cb = b.convertToFormat(QImage::Format_RGB32);
    int worst = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x) {
            const QRgb p = ca.pixel(x, y), q = cb.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

QImage OverWhite(const QImage& transparent)
{
    const QImage straight = transparent.convertToFormat(QImage::Format_ARGB32);
    QImage out(straight.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = straight.pixel(x, y);
            // Straight alpha blended over white with rounding: a = 128, c = 0 gives (0 + 255 * 127
            // + 127) / 255 = 127.
            const auto over = [a = qAlpha(p)](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            out.setPixel(x, y, qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))));
        }
    return out;
}

double MeanChannelDifference(const QImage& a, const QImage& b)
{
    const QImage ca = a.convertToFormat(QImage::Format_RGB32);
    const QImage cb = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x) {
            const QRgb p = ca.pixel(x, y), q = cb.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * ca.width() * ca.height());
}

QImage LibwebpDecode(const QByteArray& bytes)
{
    int width = 0, height = 0;
    uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()),
                                   &width, &height);
    if (!rgba)
        return {};
    // The wrapping QImage does not own libwebp's buffer; the conversion makes an own copy before
    // WebPFree releases it.
    const QImage image = QImage(rgba, width, height, width * 4, QImage::Format_RGBA8888).convertToFormat(QImage::Format_ARGB32);
    WebPFree(rgba);
    return image;
}

} // namespace pakuma::test
