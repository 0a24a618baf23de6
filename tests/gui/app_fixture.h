#pragma once

#include "app/pakuma_app.h"
#include "tests/gui/recording_seam.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace pakuma::test {

// A started program whose executable folder, settings profile and dialogs
// all belong to the test.
struct AppFixture {
    explicit AppFixture(const QByteArray& presetFile = QByteArray(), bool writePresets = false);
    // A start with face images named on the command line.
    explicit AppFixture(const QStringList& startupFaces);
    // A second start of the program in another fixture's folder, by the
    // same user (the same settings profile).
    explicit AppFixture(const AppFixture& earlier);
    ~AppFixture();

    // Ends the program as closing its window does.
    void Stop();

    CMainFrame& Frame() const { return *app->MainFrame(); }
    QString PresetPath() const { return folderPath + QStringLiteral("/preset.ini"); }
    QString FilePath(const QString& name) const { return folderPath + QLatin1Char('/') + name; }
    // Writes two solid face images and hands their paths to the frame.
    void SetFaces(QColor left = Qt::darkBlue, QColor right = Qt::darkRed);

    QTemporaryDir folder;
    QString folderPath;
    QTemporaryDir profile;
    QString profilePath;
    RecordingSeam seam;
    std::unique_ptr<CPakumaApp> app;
    bool started = false;

private:
    void Start(const QStringList& startupFaces = {});
};

} // namespace pakuma::test
