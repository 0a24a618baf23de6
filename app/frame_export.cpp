// File, Export Full Picture: the whole box picture, drawn afresh at its own
// size by a renderer of its own, as pakuma-render draws it from the same
// settings, whatever the window's size.
#include "app/main_frame.h"
#include "app/profile.h"
#include "app/wait_cursor.h"
#include "platform/codecs/image_format.h"
#include "render/apply_params.h"

#include <algorithm>

#include <QCoreApplication>

namespace pakuma {
namespace {

const QString kExportQualityKey = QStringLiteral("Export/JpegQuality");
const QString kExportCompressionKey = QStringLiteral("Export/PngCompression");
// The JPEG codec's own default, shown until the user picks another.
constexpr int kShownDefaultQuality = 75;

// The dialog's compression field lists the levels in this order.
static_assert(int(PngCompression::Fast) == 0 && int(PngCompression::Default) == 1 && int(PngCompression::Best) == 2);

} // namespace

void CMainFrame::OnExportFullPicture()
{
    int quality = std::clamp(Profile().value(kExportQualityKey, kShownDefaultQuality).toInt(), 0, 100);
    int compression = std::clamp(Profile().value(kExportCompressionKey, 1).toInt(), 0, 2);
    const std::optional<QString> path = AskSavePath(QStringLiteral("png"), &quality, &compression);
    if (!path)
        return;
    Profile().setValue(kExportQualityKey, quality);
    Profile().setValue(kExportCompressionKey, compression);
    QString failure;
    if (!ExportFullPicture(*path, quality, static_cast<PngCompression>(compression), failure))
        ShowMessage(QCoreApplication::translate("Window", "Can't save the image file!"), *path + QLatin1Char('\n') + failure);
}

// The settings are those of the picture shown; the faces come from the
// window's cache, so nothing is decoded again.
bool CMainFrame::ExportFullPicture(const QString& path, int jpegQuality, PngCompression compression, QString& failure)
{
    WaitCursor wait(BusyWidgets());
    const CBoxRenderer& shown = SettledRenderer();
    if (!m_faces.BothSet()) {
        failure = QCoreApplication::translate("Window", "there is no box picture yet: set both images first");
        return false;
    }
    CollectedMessages sink;
    CachedFaceRenderer exporter(m_faces.Cache());
    exporter.SetMessageSink(&sink);
    exporter.SetImagePaths(shown.LeftImagePath(), shown.RightImagePath());
    exporter.SetRenderOptions(shown.Options());
    exporter.SetView3D(shown.View3D());
    ApplyParams(exporter, m_params);
    ExportOptions options;
    // The dialog's field is for JPEG files: a WebP stays lossless, as
    // pakuma-render writes it without --quality.
    options.jpegQuality = FormatForPath(path) == ImageFormat::Jpeg ? jpegQuality : kDefaultJpegQuality;
    options.pngCompression = compression;
    options.transparent = TransparentBackground();
    exporter.SetExportOptions(options);
    // A first render on the smallest canvas finds the picture's size; the
    // second, its noise started afresh, draws it whole.
    exporter.SetSize(1, 1);
    RenderOutcome outcome = exporter.Render();
    const QSize box = exporter.GetSize();
    if (outcome.Drawn() && sink.messages.isEmpty() && !box.isEmpty()) {
        exporter.SeedNoise(CrtRandom::kFirstSeed);
        exporter.SetSize(box.width(), box.height());
        outcome = exporter.Render();
    }
    if (!outcome.Drawn()) {
        failure = outcome.failure;
        return false;
    }
    if (!sink.messages.isEmpty()) {
        QStringList messages;
        for (const QString& message : sink.messages)
            messages << ShownMessage(message);
        failure = messages.join(QLatin1Char('\n'));
        return false;
    }
    if (!exporter.Save(path)) {
        failure = exporter.SaveFailure();
        return false;
    }
    return true;
}

} // namespace pakuma
