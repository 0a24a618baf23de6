// The floor of a pakuma-render run as a process of its own: decode both
// faces whole and write a picture of the box's size, nothing else. Run by
// render_bench's BM_FloorProcess, which measures its time and peak memory.
//   floor_tool SPINE FRONT OUTPUT
#include "platform/codecs/image_loader.h"
#include "platform/codecs/image_saver.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const pakuma::Image spine = pakuma::LoadImage(args[1]);
    const pakuma::Image front = pakuma::LoadImage(args[2]);
    if (spine.IsEmpty() || front.IsEmpty())
        return 1;
    const QImage picture = front.ToQImage().copy(0, 0, 164, 290);
    return pakuma::SaveImageFile(picture, args[3]) ? 0 : 1;
}
