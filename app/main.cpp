#include "app/info_options.h"
#include "app/pakuma_app.h"
#include "app/startup_files.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    pakuma::AnswerInfoOptions(argc, argv);
    QApplication application(argc, argv);
    pakuma::CPakumaApp pakuma;
    pakuma.SetStartupFaces(pakuma::StartupFaceFiles(QApplication::arguments().mid(1)));
    if (!pakuma.InitInstance())
        return 1;
    const int status = QApplication::exec();
    pakuma.ExitInstance();
    return status;
}
