/*
 * Runs the program for GUI tests inside temporary folders: every constructor sets the folder and
 * profile paths, then calls Start. Start points user-scope QSettings at the profile folder, builds
 * the app on the folder, hands over any startup faces, runs InitInstance, and waits for idle only
 * if the start succeeded. Stop ends the program and resets the pointer, so calling it again, as
 * the destructor does, returns at once. The copy constructor reuses the earlier fixture's paths,
 * so the earlier fixture, whose QTemporaryDir members own those folders, must stay alive while the
 * copy runs.
 */
#include "tests/gui/app_fixture.h"

#include <QFile>
#include <QImage>

namespace pakuma::test {

AppFixture::AppFixture(const QByteArray& presetFile, bool writePresets)
    : folderPath(folder.path())
    , profilePath(profile.path())
{
    // Writes the preset file only when asked. If the file cannot be opened, the program starts
    // without it.
    if (writePresets) {
        QFile file(PresetPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(presetFile);
    }
    Start();
}

AppFixture::AppFixture(const QStringList& startupFaces)
    : folderPath(folder.path())
    , profilePath(profile.path())
{
    Start(startupFaces);
}

AppFixture::AppFixture(const AppFixture& earlier)
    : folderPath(earlier.folderPath)
    , profilePath(earlier.profilePath)
{
    Start();
}

void AppFixture::Start(const QStringList& startupFaces)
{
    // Both settings formats point at the profile, so whichever format the program uses, nothing
    // touches the real user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profilePath);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, profilePath);
    app = std::make_unique<CPakumaApp>(folderPath + QLatin1Char('/'));
    app->SetStartupFaces(startupFaces);
    started = app->InitInstance();
    // As the user sees it once the window has shown its first picture.
    if (started)
        app->MainFrame()->WaitForIdle();
}

AppFixture::~AppFixture() { Stop(); }

void AppFixture::Stop()
{
    if (!app)
        return;
    // MainFrame can be null when InitInstance failed.
    if (app->MainFrame())
        app->MainFrame()->close();
    app->ExitInstance();
    app.reset();
}

void AppFixture::SetFaces(QColor left, QColor right)
{
    // Two 8×8 solid images are saved as PNGs in the program's folder.
    QImage l(8, 8, QImage::Format_RGB32), r(8, 8, QImage::Format_RGB32);
    l.fill(left);
    r.fill(right);
    const QString leftPath = FilePath(QStringLiteral("spine.png"));
    const QString rightPath = FilePath(QStringLiteral("front.png"));
    l.save(leftPath);
    r.save(rightPath);
    Frame().SetImagePathsForTesting(leftPath, rightPath);
}

} // namespace pakuma::test
