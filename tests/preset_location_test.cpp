/*
 * Tests how the preset folder is chosen: beside the executable when that folder is writable and
 * not a system install place, otherwise in the user's data folder under XDG_DATA_HOME. DataHome
 * points XDG_DATA_HOME at a scratch folder and sets the application name for one test, and puts
 * both back when it goes out of scope, so each test builds one before it calls FindPresetFolder or
 * PresetFolder. FindPresetFolder is tested with a writability check passed in and must create
 * nothing, while PresetFolder creates the folder it picks. Other tests check the choice from an
 * unprivileged process and through a copied executable in a read-only folder.
 */
#include "presets/preset_location.h"
#include "presets/preset_store.h"
#include "tests/disk_fixtures.h"
#include "tests/program_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace pakuma {
namespace {

// The user's data folder in a scratch folder that the unprivileged user may
// write, and the process named as both programs name themselves.
class DataHome {
public:
    // The old values are read in the initializer list, before the body changes them, so the
    // destructor can restore exactly what was there.
    DataHome()
        : m_oldName(QCoreApplication::applicationName())
        , m_oldXdg(qgetenv("XDG_DATA_HOME"))
    {
        // Code run as another user must reach the data folder inside this scratch folder.
        test::OpenToEveryone(dir.path());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
        QCoreApplication::setApplicationName(kDataName);
    }
    ~DataHome()
    {
        QCoreApplication::setApplicationName(m_oldName);
        // qgetenv gives a null array when the variable was unset, so the variable is unset again
        // rather than left set but empty.
        if (m_oldXdg.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldXdg);
    }
    // The trailing slash matters because the tests compare the chosen folder as a plain string.
    QString Folder() const { return dir.path() + QStringLiteral("/pakuma/"); }

    // Members are destroyed after the destructor body has restored the environment, and this one
    // then removes the scratch folder with everything written into it.
    QTemporaryDir dir;

private:
    QString m_oldName;
    QByteArray m_oldXdg;
};

// One case: the executable's folder, what the writability check answers, whether that check should
// be asked about the folder, and whether the presets should end up beside the executable.
struct Choice {
    const char* exeFolder;
    bool writable;
    bool asked;
    bool beside;
};

class ByWritability : public testing::TestWithParam<Choice> {};

// The check records the folder it is asked about; "<not asked>" stays when FindPresetFolder
// rejects a system folder without asking.
TEST_P(ByWritability, BesideTheExecutableOnlyWhileItsFolderIsWritableAndNotASystemOne)
{
    DataHome home;
    const QString exeFolder = QString::fromLatin1(GetParam().exeFolder);
    QString asked = QStringLiteral("<not asked>");
    const PresetLocation found = FindPresetFolder(exeFolder, [&](const QString& folder) {
        asked = folder;
        return GetParam().writable;
    });
    EXPECT_EQ(asked, GetParam().asked ? exeFolder : QStringLiteral("<not asked>"));
    EXPECT_EQ(found.besideExecutable, GetParam().beside);
    EXPECT_EQ(found.folder, GetParam().beside ? exeFolder : home.Folder());
    EXPECT_FALSE(QFileInfo::exists(home.Folder())) << "finding the place makes nothing";
}

// An empty folder is still asked about and used when writable, but the three system folders are
// never asked about, even though the check would answer writable.
INSTANTIATE_TEST_SUITE_P(Cases, ByWritability,
                         testing::Values(Choice{"/home/me/pakuma/", true, true, true},
                                         Choice{"/home/me/pakuma/", false, true, false},
                                         Choice{"", true, true, true}, Choice{"", false, true, false},
                                         Choice{"/usr/bin/", true, false, false},
                                         Choice{"/usr/local/bin/", true, false, false},
                                         Choice{"/opt/pakuma/", true, false, false}));

struct SystemCase {
    const char* folder;
    bool system;
};

class SystemFolders : public testing::TestWithParam<SystemCase> {};

TEST_P(SystemFolders, AreTheInstallPlacesOnly)
{
    EXPECT_EQ(IsSystemProgramFolder(QString::fromLatin1(GetParam().folder)), GetParam().system) << GetParam().folder;
}

// The trailing slash is optional, a prefix has to match whole path parts ("/usr2/bin/" and
// "/optional/" do not count), and a path that only reaches a system place through ".." does not
// count either.
INSTANTIATE_TEST_SUITE_P(Cases, SystemFolders,
                         testing::Values(SystemCase{"/usr/bin/", true}, SystemCase{"/usr/local/bin", true},
                                         SystemCase{"/usr/games/", true}, SystemCase{"/opt/pakuma/bin/", true},
                                         SystemCase{"/bin/", true}, SystemCase{"/sbin", true},
                                         SystemCase{"/snap/pakuma/12/bin/", true}, SystemCase{"/app/bin/", true},
                                         SystemCase{"/usr2/bin/", false}, SystemCase{"/optional/", false},
                                         SystemCase{"/usr/../home/me/bin/", false},
                                         SystemCase{"/home/me/src/pakuma/build/bin/", false},
                                         SystemCase{"/tmp/", false}, SystemCase{"", false}));

// Root may write /usr/bin; an installed program still keeps its presets in
// the data folder.
TEST(PresetLocation, AnInstalledProgramRunByAnyoneUsesTheDataFolder)
{
    DataHome home;
    // No check is passed, so the real one runs; the data folder is expected even when the tests
    // run as root and could write /usr/bin.
    const PresetLocation found = FindPresetFolder(QStringLiteral("/usr/bin/"));
    EXPECT_FALSE(found.besideExecutable);
    EXPECT_EQ(found.folder, home.Folder());
}

TEST(PresetLocation, MakesTheDataFolderWhenItChoosesIt)
{
    DataHome home;
    // A folder that does not exist cannot be written, so the data folder is chosen; unlike
    // FindPresetFolder, this call also creates it.
    const PresetLocation location = PresetFolder(QStringLiteral("/no/such/folder/"));
    EXPECT_FALSE(location.besideExecutable);
    EXPECT_EQ(location.folder, home.Folder());
    EXPECT_TRUE(QFileInfo(home.Folder()).isDir());
}

// The folder rules as an unprivileged user sees them: root may write
// anywhere, so the check runs as "nobody" when the tests run as root.
struct FolderCase {
    // The mode given to the executable's folder: 0777 lets the unprivileged process write there,
    // 0555 does not.
    mode_t mode;
    bool beside;
};

class AsUser : public testing::TestWithParam<FolderCase> {};

TEST_P(AsUser, PresetsAreSavedWhereTheyCanBe)
{
    DataHome home;
    QTemporaryDir exe;
    test::OpenToEveryone(exe.path());
    // The mode is set after OpenToEveryone so that this mode is the one under test.
    ASSERT_EQ(::chmod(QFile::encodeName(exe.path()).constData(), GetParam().mode), 0);
    const QString exeFolder = exe.path() + QLatin1Char('/');
    // The run returns "folder|saved" or "folder|refused", so one comparison checks both where the
    // store went and whether it could write there.
    const std::optional<std::string> seen = test::RunUnprivileged([&] {
        const PresetLocation location = PresetFolder(exeFolder);
        CPresetStore store;
        store.Init(location.folder);
        const bool saved = store.WritePreset(BoxParams{}, "mine");
        return (location.folder + (saved ? QStringLiteral("|saved") : QStringLiteral("|refused"))).toStdString();
    });
    ::chmod(QFile::encodeName(exe.path()).constData(), 0700);
    ASSERT_TRUE(seen.has_value());
    const QString where = GetParam().beside ? exeFolder : home.Folder();
    EXPECT_EQ(*seen, (where + QStringLiteral("|saved")).toStdString());
    EXPECT_TRUE(QFileInfo(where + QStringLiteral("preset.ini")).isFile());
}

INSTANTIATE_TEST_SUITE_P(Folders, AsUser, testing::Values(FolderCase{0777, true}, FolderCase{0555, false}));

// An installed pakuma-render in a folder the user cannot write reads the
// presets from the user's data folder, and says so.
TEST(InfoOptions, AnInstalledCopyUsesTheDataFolder)
{
    DataHome home;
    QTemporaryDir bin;
    test::OpenToEveryone(bin.path());
    // The program is copied into a scratch folder so that its folder can be made read-only without
    // touching the build.
    const QString copy = bin.filePath(QStringLiteral("pakuma-render"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAKUMA_RENDER_EXE), copy));
    ASSERT_TRUE(QDir().mkpath(home.Folder()));
    test::OpenToEveryone(home.Folder());
    QFile presets(home.Folder() + QStringLiteral("preset.ini"));
    ASSERT_TRUE(presets.open(QIODevice::WriteOnly));
    // Only "Mine" is marked current; the listing shows "default" first without the "* " marker.
    presets.write("[Mine]\r\ncurrent=true\r\ndata=200,90,85,20,120,25,15,90,90,90,1,1\r\n");
    presets.close();
    // With its own folder read-only, the copy has to fall back to the data folder.
    ASSERT_EQ(::chmod(QFile::encodeName(bin.path()).constData(), 0555), 0);

    const test::ProgramRun listed = test::StartProgram(copy, {QStringLiteral("--list-presets")}, true);
    const test::ProgramRun help = test::StartProgram(copy, {QStringLiteral("--help")}, true);
    ::chmod(QFile::encodeName(bin.path()).constData(), 0700);
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, QStringLiteral("  default\n* Mine\n"));
    // The help text has to name the preset file inside the data folder.
    EXPECT_TRUE(help.out.contains(QStringLiteral("Presets: %1preset.ini\n(").arg(home.Folder()))) << help.out.toStdString();
}

} // namespace
} // namespace pakuma
