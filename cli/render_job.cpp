/*
 * Renders one box picture for the command line and writes it, with each step's failure as a
 * one-line reason on err. RunRender first checks the inputs and the output with CheckInputs, then
 * builds a CliRenderer that reports through a PrintingSink. For a 3D view it sizes the picture
 * with SizeView3D; otherwise it takes the size from the renderer's layout. It then refuses empty
 * or oversized pictures, renders, and saves. The sink and the renderer share one LoadProblems
 * hash: the renderer records why a face decoded empty, and the sink looks that path up to add the
 * reason to the core's load-failure message. Optional hooks can replace face loading, and they are
 * asked between steps whether to go on.
 */
#include "cli/render_job.h"

#include "cli/file_identity.h"
#include "platform/files/face_file.h"
#include "platform/files/file_name.h"
#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"
#include "render/apply_params.h"
#include "render/box_scale.h"
#include "render/view3d/box_camera.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace pakuma::cli {
namespace {

// Why each face file that did not load was refused.
using LoadProblems = QHash<QString, LoadProblem>;

// problems.value falls back to LoadProblem::None for a path that was never recorded. When the
// problem's text is empty, the path alone is returned; otherwise the result is "path: text".
QString Reason(const QString& path, const LoadProblems& problems)
{
    const QString text = LoadProblemText(problems.value(path, LoadProblem::None));
    return text.isEmpty() ? path : path + QStringLiteral(": ") + text;
}

// Prints the core's messages as they come, naming the file a load failure
// is about and why it was refused.
class PrintingSink : public IMessageSink {
public:
    PrintingSink(QTextStream& err, const RenderRequest& request, const LoadProblems& problems)
        : m_err(err)
        , m_request(request)
        , m_problems(problems)
    {
    }

    void ShowMessage(const QString& text) override
    {
        m_err << "pakuma-render: " << text;
        // Only the three face-load messages get a path added. The top face's path is read from the
        // request's 3D view.
        if (text == kMsgCantLoadLeft || text == kMsgCantLoadRight || text == kMsgCantLoadTop) {
            const QString& path = text == kMsgCantLoadLeft ? m_request.leftPath
                : text == kMsgCantLoadRight                ? m_request.rightPath
                                                           : m_request.view3d->topImage;
            m_err << " (" << Reason(path, m_problems) << ")";
            // This flag lets RunRender exit with status 1 after rendering, without printing a
            // second message about the same face.
            reportedLoadFailure = true;
        }
        m_err << Qt::endl;
    }

    bool reportedLoadFailure = false;

private:
    QTextStream& m_err;
    const RenderRequest& m_request;
    const LoadProblems& m_problems;
};

// Remembers which face images could not be decoded, also those the render
// never needed because none of their columns reached the canvas.
class CliRenderer : public CBoxRenderer {
public:
    CliRenderer(IMessageSink* sink, const RenderHooks* hooks, LoadProblems& problems, Orientation orientation)
        : CBoxRenderer(sink)
        , m_hooks(hooks)
        , m_problems(problems)
        , m_orientation(orientation)
    {
    }
    // This list is mutable because the const load overrides fill it. RunRender reports its first
    // entry only when the sink has reported no load failure.
    mutable QStringList unreadable; // filled while rendering

    // A whole face, decoded now and kept for the render: the 3D view's
    // picture size follows its faces' proportions.
    Image KeepFace(const QString& path)
    {
        // An empty least size asks for the whole face, at full size. A face that fails to decode
        // is not kept; Noted has already recorded why.
        Image image = LoadFaceImage(path, {});
        if (!image.IsEmpty())
            m_kept.insert(path, image);
        return image;
    }
    void ForgetKept() { m_kept.clear(); }

protected:
    Image LoadFaceImage(const QString& path, QSize leastSize) const override
    {
        // A kept face serves only whole-face requests (an empty least size). A request with a
        // least size decodes the file again.
        if (leastSize.isEmpty() && m_kept.contains(path))
            return m_kept.value(path);
        // A hook's loadFace replaces the library loader entirely, so the orientation setting
        // applies only to the library path.
        Image image = m_hooks && m_hooks->loadFace ? m_hooks->loadFace(path, leastSize)
                                                   : LoadImage(path, {.leastSize = leastSize, .orientation = m_orientation});
        return Noted(path, std::move(image));
    }

    // A single run's face as stored is decoded only in the rows the box
    // shows, and only the pixels it shows are held: of a print-size cover,
    // a few hundred columns of a few thousand rows.
    Image LoadFacePart(const QString& path, const PartFor& partFor) const override
    {
        // A partial decode is used only with no load hook, with pixels used as stored, and with no
        // kept copy. In every other case the whole face is loaded through LoadFaceImage.
        if ((m_hooks && m_hooks->loadFace) || m_orientation != Orientation::AsStored || m_kept.contains(path))
            return LoadFaceImage(path, {});
        return Noted(path, LoadImage(path, {.part = partFor}));
    }

private:
    // Every empty result is recorded in two places: the path is appended to unreadable, which can
    // hold it twice, and its problem is inserted into the shared hash, where a later failure for
    // the same path replaces the earlier one.
    Image Noted(const QString& path, Image image) const
    {
        if (image.IsEmpty()) {
            unreadable << path;
            m_problems.insert(path, image.Problem());
        }
        return image;
    }

    QHash<QString, Image> m_kept;
    const RenderHooks* m_hooks;
    LoadProblems& m_problems;
    Orientation m_orientation;
};

// This is false when there are no hooks or no keepGoing, so a plain run is never stopped.
bool Stopped(const RenderHooks* hooks) { return hooks && hooks->keepGoing && !hooks->keepGoing(); }

int Fail(QTextStream& err, const QString& reason)
{
    err << "pakuma-render: " << reason << Qt::endl;
    return 1;
}

// The checks run in a fixed order and the first one that fails is returned as the reason; an empty
// string means every check passed. The top face is checked only for a 3D view that names one.
QString CheckInputs(const RenderRequest& r)
{
    std::vector<std::pair<QString, QString>> inputs{{r.leftPath, kMsgCantLoadLeft}, {r.rightPath, kMsgCantLoadRight}};
    if (r.view3d && !r.view3d->topImage.isEmpty())
        inputs.emplace_back(r.view3d->topImage, kMsgCantLoadTop);
    for (const auto& [path, cantLoad] : inputs) {
        // A FIFO or device is refused before anything waits on it.
        QFile file;
        if (const LoadProblem p = OpenFaceFile(path, file); p == LoadProblem::Fifo || p == LoadProblem::Device ||
                                                           p == LoadProblem::NotRegularFile)
            return QStringLiteral("%1 (%2: %3)").arg(cantLoad, path, LoadProblemText(p));
        // Other problems that OpenFaceFile reports pass this point. Any path that StatusOf does
        // not find to be a regular file is reported as missing.
        if (!StatusOf(path).regular)
            return QStringLiteral("no such image file: %1").arg(path);
    }
    // Writing the picture over its own artwork would lose the artwork: a
    // pattern batch writing "{dir}/{name}.png" over PNG covers, or a typo.
    const std::vector<FileKey> output = IsStandardStream(r.outputPath) ? std::vector<FileKey>() : KeysOf(r.outputPath);
    for (const auto& [path, cantLoad] : inputs)
        if (SameFile(output, KeysOf(path)))
            return QStringLiteral("the output %1 is the face image %2: choose another name").arg(r.outputPath, path);
    if (IsStandardStream(r.outputPath) && !r.format)
        return QStringLiteral("-o - writes standard output and needs --format png, jpeg, bmp, gif or webp");
    // An explicit --format wins over the extension: "-o cover.txt --format png" writes PNG.
    const std::optional<ImageFormat> format = r.format ? r.format : FormatForPath(r.outputPath);
    if (!format)
        return QStringLiteral("unsupported extension for %1: use %2, or give --format")
            .arg(r.outputPath, ExtensionNames());
    // Each encoder option is refused for a format that cannot use it. The format's traits decide,
    // not its extension.
    if (r.jpegQuality && !InfoOf(*format).hasQuality)
        return QStringLiteral("--quality is for %1 files only, not %2")
            .arg(FormatNames(FormatTrait::HasQuality), r.outputPath);
    if (r.pngCompression && !InfoOf(*format).hasCompression)
        return QStringLiteral("--png-compression is for %1 files only, not %2")
            .arg(FormatNames(FormatTrait::HasCompression), r.outputPath);
    if (r.transparent && !InfoOf(*format).holdsAlpha)
        return QStringLiteral("--transparent needs a %1 file: %2 cannot hold transparency")
            .arg(FormatNames(FormatTrait::HoldsAlpha), r.outputPath);
    return {};
}

// The width is compared with the limit divided by the height, so the product is never formed and
// cannot overflow. With a limit of 100, a 11x10 size gives 11 > 10 and is too large, while 10x10
// passes. Each size passed here has a height of at least 1: the box was checked non-empty, and
// --canvas and --fit are parsed positive.
bool TooLarge(QSize size) { return size.width() > Surface::kMaxPixels / size.height(); }

// Options that were not given get their defaults. Without --fit the output size is an empty QSize.
ExportOptions ExportOf(const RenderRequest& r)
{
    ExportOptions options;
    options.jpegQuality = r.jpegQuality.value_or(kDefaultJpegQuality);
    options.pngCompression = r.pngCompression.value_or(PngCompression::Default);
    options.outputSize = r.fit.value_or(QSize());
    options.transparent = r.transparent;
    options.format = r.format;
    return options;
}

// The settings with the 3D view's --fit applied, and its box picture's
// size; nothing, with the reason, when the box cannot be drawn or fitted.
// Faces that do not load leave the render to say why.
std::optional<std::pair<BoxParams, QSize>> SizeView3D(CliRenderer& renderer, const RenderRequest& r, QString& error)
{
    // Proportions the view gives are used as they are. Otherwise they come from the decoded front
    // (right) and spine (left) faces, which are kept so the render decodes them only once.
    const View3DSettings& view = *r.view3d;
    std::optional<BoxProportions> proportions = view.box;
    if (!proportions) {
        const Image front = renderer.KeepFace(r.rightPath), spine = renderer.KeepFace(r.leftPath);
        if (front.IsEmpty() || spine.IsEmpty())
            return std::pair{r.params, QSize(1, 1)};
        proportions = PictureProportions({front.Width(), front.Height()}, {spine.Width(), spine.Height()});
    }
    // The proportions themselves are checked first; the camera is checked only against a valid
    // model.
    std::optional<QString> problem = ProportionsProblem(*proportions);
    if (!problem)
        problem = CameraProblem(ModelOf(*proportions), view);
    if (problem) {
        error = *problem;
        return std::nullopt;
    }
    const auto sizeOf = [&](const BoxParams& p) { return View3DPictureSize(p, view, *proportions); };
    BoxParams params = r.params;
    if (r.fit) {
        // FitFactor searches for a scale at which sizeOf fits inside the --fit size. It gives
        // nothing when no scale does.
        const std::optional<double> factor = FitFactor(params, *r.fit, sizeOf);
        if (!factor) {
            error = QStringLiteral("the box picture cannot be made small enough for --fit %1x%2")
                        .arg(r.fit->width()).arg(r.fit->height());
            return std::nullopt;
        }
        params = ScaleLengths(params, *factor);
    }
    // The size is computed again for the scaled settings, because the picture's size depends on
    // them.
    return std::pair{params, sizeOf(params)};
}

} // namespace

// The steps run in order: check, set up the renderer, size, apply the settings, limit checks,
// render, then checks after the render, then save. Each failure returns before the save, so a
// failed run writes nothing.
int RunRender(const RenderRequest& request, QTextStream& err, RenderHooks* hooks)
{
    if (const QString problem = CheckInputs(request); !problem.isEmpty())
        return Fail(err, problem);
    LoadProblems problems;
    PrintingSink sink(err, request, problems);
    CliRenderer renderer(&sink, hooks, problems, request.autoOrient ? Orientation::FromExif : Orientation::AsStored);
    renderer.SetRenderOptions(request.options);
    renderer.SetImagePaths(request.leftPath, request.rightPath);
    // The view must be set before SizeView3D, which decodes faces through this renderer.
    renderer.SetView3D(request.view3d);
    BoxParams params = request.params;
    QSize box;
    if (request.view3d) {
        QString error;
        const auto sized = SizeView3D(renderer, request, error);
        if (!sized)
            return Fail(err, error);
        std::tie(params, box) = *sized;
    }
    // Applied only after sizing, so that the 3D view's --fit scaling reaches the renderer.
    ApplyParams(renderer, params);
    if (!request.view3d) {
        const BoxLayout layout = renderer.Layout();
        // Layout sizes saturate to int instead of wrapping, so a huge box is reported by the size
        // checks below.
        box = QSize(SaturateInt32(layout.boxW), SaturateInt32(layout.boxH));
    }
    if (box.isEmpty())
        return Fail(err, QStringLiteral("these settings give an empty box picture (%1 x %2)")
                             .arg(box.width()).arg(box.height()));
    // Without --canvas the canvas is exactly the box picture.
    const QSize canvas = request.canvas.value_or(box);
    // The --fit size is checked as well, because that is the size of the written picture.
    if (request.fit && TooLarge(*request.fit))
        return Fail(err, QStringLiteral("a %1 x %2 picture is too large to write")
                             .arg(request.fit->width()).arg(request.fit->height()));
    if (TooLarge(canvas))
        return Fail(err, QStringLiteral("a %1 x %2 canvas is too large to render")
                             .arg(canvas.width()).arg(canvas.height()));
    renderer.SetSize(canvas.width(), canvas.height());
    renderer.SetExportOptions(ExportOf(request));
    // Checked before rendering, which is the long step, so a stop costs nothing.
    if (Stopped(hooks))
        return kRenderAbandoned;
    const RenderOutcome outcome = renderer.Render();
    // The kept faces are dropped as soon as the render has used them.
    renderer.ForgetKept();
    if (Stopped(hooks))
        return kRenderAbandoned;
    if (!outcome.Drawn())
        return Fail(err, outcome.failure);
    if (hooks)
        hooks->pictureSize = request.fit.value_or(renderer.GetSize());
    if (sink.reportedLoadFailure)
        return 1;
    // The render can succeed while a face it never drew from failed to decode. Such a run still
    // fails rather than write a picture from an unreadable input.
    if (!renderer.unreadable.isEmpty()) // a face with no column on the canvas
        return Fail(err, QStringLiteral("cannot read the image %1").arg(Reason(renderer.unreadable.first(), problems)));
    // Asked last, once every check has passed. After it allows the write, the save goes ahead
    // whatever keepGoing would say.
    if (hooks && hooks->mayWrite && !hooks->mayWrite())
        return kRenderAbandoned;
    if (!renderer.Save(request.outputPath))
        return Fail(err, QStringLiteral("cannot write %1: %2").arg(request.outputPath, renderer.SaveFailure()));
    return 0;
}

} // namespace pakuma::cli
