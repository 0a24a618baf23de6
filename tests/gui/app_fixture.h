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
    ~AppFixture();

    CMainFrame& Frame() const { return *app->MainFrame(); }
    QString PresetPath() const { return folder.filePath(QStringLiteral("preset.ini")); }
    // Writes two solid face images and hands their paths to the frame.
    void SetFaces(QColor left = Qt::darkBlue, QColor right = Qt::darkRed);

    QTemporaryDir folder;
    QTemporaryDir profile;
    RecordingSeam seam;
    std::unique_ptr<CPakumaApp> app;
    bool started = false;
};

} // namespace pakuma::test
