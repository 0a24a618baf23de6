/*
 * Lets one face of a render request come from standard input: the stream is copied into a file in
 * a temporary folder, capped at the memory one face may take, and the face's path is pointed at
 * that file so the render reads it like any other.
 */
#include "cli/standard_input.h"

#include "platform/codecs/image_format.h"
#include "platform/codecs/image_loader.h"

#include <QFile>

#include <algorithm>
#include <vector>

#include <unistd.h>

namespace pakuma::cli {
namespace {

// No face file may be larger than the memory a face may take.
constexpr qint64 kMostBytes = qint64(kImageAllocationLimitMb) * 1024 * 1024;

QString CopyStandardInput(const QString& path)
{
    QFile in;
    QFile out(path);
    // The descriptor is left open afterwards, since the process, not this QFile, owns standard
    // input.
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return QStringLiteral("cannot read standard input: %1").arg(in.errorString());
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot keep standard input in %1: %2").arg(path, out.errorString());
    qint64 total = 0;
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk means either the end of input or a failed read; in.error() tells the two
        // apart.
        if (chunk.isEmpty())
            return in.error() == QFileDevice::NoError ? QString()
                                                      : QStringLiteral("cannot read standard input: %1").arg(in.errorString());
        total += chunk.size();
        // The cap is checked before the chunk that crosses it is written, so the kept file never
        // exceeds kMostBytes.
        if (total > kMostBytes)
            return QStringLiteral("standard input holds more than %1 MB, more than any face may").arg(kImageAllocationLimitMb);
        if (out.write(chunk) != chunk.size())
            return QStringLiteral("cannot keep standard input in %1: %2").arg(path, out.errorString());
    }
}

} // namespace

QString TakeFaceFromStandardInput(RenderRequest& request, const QTemporaryDir& folder)
{
    std::vector<QString*> faces{&request.leftPath, &request.rightPath};
    // The top face only counts in the 3D view.
    if (request.view3d)
        faces.push_back(&request.view3d->topImage);
    const auto fromInput = [](const QString* face) { return IsStandardStream(*face); };
    const auto count = std::count_if(faces.begin(), faces.end(), fromInput);
    if (count == 0)
        return {};
    if (count > 1)
        return QStringLiteral("only one face can come from standard input (-)");
    if (!folder.isValid())
        return QStringLiteral("cannot keep standard input: %1").arg(folder.errorString());
    const QString path = folder.filePath(QStringLiteral("standard input"));
    if (const QString problem = CopyStandardInput(path); !problem.isEmpty())
        return problem;
    **std::find_if(faces.begin(), faces.end(), fromInput) = path;
    return {};
}

} // namespace pakuma::cli
