// The window's settings live in one file in the user's configuration
// folder, and those that earlier versions kept elsewhere are taken over once.
#include "app/dialog_folders.h"
#include "app/pakuma_app.h"
#include "app/profile.h"
#include "tests/file_fixtures.h"
#include "tests/gui/recording_seam.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace pakuma {
namespace {

// The configuration folder every test of this program uses: set before
// anything reads settings, since the folder is looked up only once.
QTemporaryDir& ConfigHome()
{
    static QTemporaryDir dir;
    return dir;
}

QString ConfigFile(const QString& name) { return ConfigHome().path() + QLatin1Char('/') + name; }

const QString kNew = QStringLiteral("pakuma/pakuma.conf");
const QString kOldProfile = QStringLiteral("Local AppWizard-Generated Applications/Pakuma (Freeware).conf");
const QString kOldView = QStringLiteral("Unknown Organization/pakuma.conf");

void WriteConfig(const QString& name, const std::string& text)
{
    QDir().mkpath(QFileInfo(ConfigFile(name)).absolutePath());
    test::WriteBytes(ConfigFile(name), text);
}

// One start and end of the program, as the user sees it; f looks at the
// window meanwhile.
template <typename Look>
void RunProgram(Look look)
{
    QTemporaryDir exeFolder;
    test::RecordingSeam seam;
    CPakumaApp app(exeFolder.path() + QLatin1Char('/'));
    QVERIFY(app.InitInstance());
    look(*app.MainFrame());
    app.MainFrame()->close();
    app.ExitInstance();
}

} // namespace

class ProfileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void oldSettingsAreTakenOverOnce();
    void settingsGoToTheConfigurationFolder();
    void truePerspectiveIsRemembered();
};

void ProfileTest::init()
{
    for (const QString& folder : {QStringLiteral("pakuma"), QStringLiteral("Unknown Organization"),
                                  QStringLiteral("Local AppWizard-Generated Applications")})
        QDir(ConfigFile(folder)).removeRecursively();
}

void ProfileTest::oldSettingsAreTakenOverOnce()
{
    QTemporaryDir pictures;
    const std::string oldProfile = "[Folders]\nOpen%20Image=" + QFile::encodeName(pictures.path()).toStdString() + "\n";
    const std::string oldView = "[View]\nSmooth%20Edges=true\nLivePreview=true\n";
    WriteConfig(kOldProfile, oldProfile);
    WriteConfig(kOldView, oldView);
    RunProgram([&](CMainFrame& frame) {
        QVERIFY(frame.SmoothEdgesAction()->isChecked());
        QVERIFY(frame.LivePreviewAction()->isChecked());
        QVERIFY(!frame.TransparentBackgroundAction()->isChecked());
        QCOMPARE(LastFolder(DialogFolder::OpenImage), pictures.path());
        frame.LivePreviewAction()->setChecked(false);
    });
    QVERIFY(QFileInfo::exists(ConfigFile(kNew)));
    // The old files stay as they were, and are not read again.
    QCOMPARE(test::ReadBytes(ConfigFile(kOldProfile)), oldProfile);
    QCOMPARE(test::ReadBytes(ConfigFile(kOldView)), oldView);
    WriteConfig(kOldView, "[View]\nSmooth%20Edges=false\nLivePreview=true\nTransparent%20Background=true\n");
    RunProgram([&](CMainFrame& frame) {
        QVERIFY(frame.SmoothEdgesAction()->isChecked());
        QVERIFY(!frame.LivePreviewAction()->isChecked());
        QVERIFY(!frame.TransparentBackgroundAction()->isChecked());
    });
}

void ProfileTest::settingsGoToTheConfigurationFolder()
{
    RunProgram([](CMainFrame& frame) {
        frame.SmoothEdgesAction()->setChecked(true);
        frame.TransparentBackgroundAction()->setChecked(true);
    });
    QTemporaryDir saved;
    RememberFolder(DialogFolder::SaveImage, saved.filePath(QStringLiteral("box.png")));
    const QSettings written(ConfigFile(kNew), QSettings::IniFormat);
    QCOMPARE(written.value(QStringLiteral("View/Smooth Edges")).toBool(), true);
    QCOMPARE(written.value(QStringLiteral("View/Transparent Background")).toBool(), true);
    QCOMPARE(written.value(QStringLiteral("Folders/Save Image")).toString(), saved.path());
    QVERIFY(!QFileInfo::exists(ConfigFile(kOldProfile)));
    QVERIFY(!QFileInfo::exists(ConfigFile(kOldView)));
}

// Through the settings file: on at one start, on at the next, until the
// user turns it off; the renderer draws as the menu says from the start.
void ProfileTest::truePerspectiveIsRemembered()
{
    RunProgram([](CMainFrame& frame) {
        QVERIFY(!frame.TruePerspectiveAction()->isChecked());
        QVERIFY(!frame.Renderer().Options().perspective);
        frame.TruePerspectiveAction()->trigger();
        QVERIFY(frame.Renderer().Options().perspective);
    });
    QCOMPARE(QSettings(ConfigFile(kNew), QSettings::IniFormat).value(QStringLiteral("View/True Perspective")).toBool(),
             true);
    RunProgram([](CMainFrame& frame) {
        QVERIFY(frame.TruePerspectiveAction()->isChecked());
        QVERIFY(frame.Renderer().Options().perspective);
        QVERIFY(!frame.Renderer().Options().smooth); // the other toggles keep their own
        frame.TruePerspectiveAction()->trigger();
    });
    RunProgram([](CMainFrame& frame) {
        QVERIFY(!frame.TruePerspectiveAction()->isChecked());
        QVERIFY(!frame.Renderer().Options().perspective);
    });
}

} // namespace pakuma

int main(int argc, char* argv[])
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(pakuma::ConfigHome().path()));
    QApplication application(argc, argv);
    pakuma::ProfileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "profile_test.moc"
