/*
 * Starts the program: informational options are answered before any display is opened, then the Qt
 * application and the app object are built, the leftover command-line files become faces, and the
 * event loop runs.
 */
#include "app/info_options.h"
#include "app/pakuma_app.h"
#include "app/startup_files.h"
#include "platform/files/file_name.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    pakuma::AnswerInfoOptions(argc, argv);
    QApplication application(argc, argv);
    pakuma::CPakumaApp pakuma;
    // What QApplication left of the command line, each name as its bytes.
    QStringList arguments;
    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
        arguments << pakuma::FileNameFromBytes(argv[i]);
    pakuma.SetStartupFaces(pakuma::StartupFaceFiles(arguments));
    if (!pakuma.InitInstance())
        return 1;
    const int status = QApplication::exec();
    pakuma.ExitInstance();
    return status;
}
