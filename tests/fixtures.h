#pragma once

#include "render/apply_params.h"
#include "render/box_renderer.h"
#include "render/message_sink.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <utility>

namespace pakuma::test {

// Collects the core's messages in the order they were shown.
class RecordingSink : public IMessageSink {
public:
    void ShowMessage(const QString& text) override { messages << text; }
    QStringList messages;
};

QImage SolidImage(int width, int height, QColor colour);
// A picture whose every pixel differs from its neighbours, for sampling checks.
QImage PatternImage(int width, int height);
// A picture with many colours and smooth areas, like a photograph.
QImage PhotoLikeImage(int width, int height);

// Writes the image into the folder and returns its path.
QString WriteImage(const QTemporaryDir& dir, const QString& name, const QImage& image);

// A renderer with the given settings, canvas and face images, recording its messages.
struct RenderFixture {
    RenderFixture();
    void Configure(const BoxParams& params, int canvasW, int canvasH);
    void SetFaces(const QImage& left, const QImage& right);
    void RenderFromStart(); // restarts the noise sequence, then renders
    QImage CanvasImage() const;
    // Renders the settings with black faces on a 300 x 400 canvas twice
    // from the start, in either mode; the two canvases.
    std::pair<QImage, QImage> RenderBlackFacesTwice(const BoxParams& params, bool smooth);

    QTemporaryDir dir;
    RecordingSink sink;
    CBoxRenderer renderer;
    QString leftPath;
    QString rightPath;
};

// A test-parameter name made of letters, digits and underscores.
std::string ParamName(std::string text);

// Grey level of a canvas pixel, or -1 when its channels differ.
int GreyAt(const QImage& image, int x, int y);
// Largest difference of any channel between two images of the same size.
int MaxChannelDifference(const QImage& a, const QImage& b);
// The image's pixels composited over white, rounded to the nearest level.
QImage OverWhite(const QImage& transparent);
// Mean absolute difference over all channels of two images of the same size.
double MeanChannelDifference(const QImage& a, const QImage& b);

// libwebp's own decoding of WebP bytes, as ARGB32 pixels, apart from the
// face loader; null when libwebp refuses them.
QImage LibwebpDecode(const QByteArray& bytes);

} // namespace pakuma::test
