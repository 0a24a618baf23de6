#include "tests/gui/app_fixture.h"

#include <QFile>
#include <QImage>

namespace pakuma::test {

AppFixture::AppFixture(const QByteArray& presetFile, bool writePresets)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profile.path());
    if (writePresets) {
        QFile file(PresetPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(presetFile);
    }
    app = std::make_unique<CPakumaApp>(folder.path() + QLatin1Char('/'));
    started = app->InitInstance();
}

AppFixture::~AppFixture()
{
    if (app && app->MainFrame())
        app->MainFrame()->close();
    if (app)
        app->ExitInstance();
}

void AppFixture::SetFaces(QColor left, QColor right)
{
    QImage l(8, 8, QImage::Format_RGB32), r(8, 8, QImage::Format_RGB32);
    l.fill(left);
    r.fill(right);
    const QString leftPath = folder.filePath(QStringLiteral("spine.png"));
    const QString rightPath = folder.filePath(QStringLiteral("front.png"));
    l.save(leftPath);
    r.save(rightPath);
    Frame().SetImagePathsForTesting(leftPath, rightPath);
}

} // namespace pakuma::test
