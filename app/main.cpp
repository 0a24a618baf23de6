#include "app/pakuma_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    pakuma::CPakumaApp pakuma;
    if (!pakuma.InitInstance())
        return 1;
    const int status = QApplication::exec();
    pakuma.ExitInstance();
    return status;
}
