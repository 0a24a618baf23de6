// The window's preset commands against files that other programs change,
// foreign names and files that cannot be read or written.
#include "app/panel_layout.h"
#include "tests/file_fixtures.h"
#include "tests/gui/app_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace pakuma {
namespace {

using test::AppFixture;

// Presses a panel button by its id through QAbstractButton::click, so the command runs at once
// without any mouse events.
void Click(const AppFixture& f, int buttonId) { f.Frame().Panel().Button(buttonId)->click(); }

// Collects the preset list's texts in index order, so each comparison checks the order as well as
// the names, with "default" at index 0.
QStringList Items(const AppFixture& f)
{
    QStringList items;
    const QComboBox* list = f.Frame().Panel().PresetList();
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// QComboBox::findText returns the first match, so when two entries show the same text, the earlier
// one is chosen.
void Select(const AppFixture& f, const QString& text)
{
    QComboBox* list = f.Frame().Panel().PresetList();
    list->setCurrentIndex(list->findText(text));
}

// The name as the window shows it; the file stores it as the single byte 0xE9, and a typed name is
// stored as UTF-8.
const QString kCafe = QStringLiteral("Caf\u00E9");

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end of this file.
class PresetCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void foreignNamesKeepTheirBytes();
    void commandsFollowTheFile();
    void failuresAreReported();
    void unreadableFileAtStartUp_data();
    void unreadableFileAtStartUp();
    void handWrittenNoteKeepsItsPreset();
};

void PresetCommandsTest::foreignNamesKeepTheirBytes()
{
    AppFixture f("[Caf\xE9]\r\ncurrent=true\r\ndata=300\r\n[B]\r\ndata=100\r\n", true);
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), kCafe, QStringLiteral("B")}));
    QCOMPARE(f.Frame().Panel().PresetList()->currentText(), kCafe);
    Select(f, QStringLiteral("B"));
    Click(f, id::kApplyPreset);
    Select(f, kCafe);
    Click(f, id::kApplyPreset);
    QCOMPARE(f.Frame().Params().totalHeight, 300);
    // Applying rewrites the whole file: each section and key line gains a leading space, B's
    // current value is emptied, and Café's 0xE9 byte stays as it was.
    QCOMPARE(test::ReadBytes(f.PresetPath()),
             " [Caf\xE9]\r\n current=true\r\n data=300\r\n [B]\r\n current=\r\n data=100\r\n");
    // Typed, the same look is other bytes (UTF-8): a new preset.
    f.seam.nameAnswers = {kCafe};
    Click(f, id::kSaveAsNewPreset);
    // The saved preset looks the same as the read one but is stored under other bytes, so the name
    // check does not count it as a duplicate.
    QCOMPARE(Items(f).count(kCafe), 2);
    // Selects the first Café, the one read from the file, so the delete below removes the 0xE9
    // section and keeps the UTF-8 one.
    Select(f, kCafe);
    Click(f, id::kDeletePreset);
    QCOMPARE(f.seam.messages.last(), QStringLiteral("The preset \"Caf\u00E9\" is deleted!"));
    // The new preset is appended after B with current=true and all twelve values; the first is the
    // 300 applied above.
    QCOMPARE(test::ReadBytes(f.PresetPath()),
             " [B]\r\n current=\r\n data=100\r\n [Caf\xC3\xA9]\r\n current=true\r\n data=300,90,85,20,120,25,15,90,90,90,1,1\r\n");
}

void PresetCommandsTest::commandsFollowTheFile()
{
    AppFixture f("[A]\r\ndata=100\r\n[B]\r\ndata=200\r\n", true);
    // Another program deletes A and saves C meanwhile.
    test::WriteBytes(f.PresetPath(), " [B]\r\n data=200\r\n [C]\r\n data=300\r\n");
    // A is still listed because the list was read before the file changed.
    Select(f, QStringLiteral("A"));
    const BoxParams before = f.Frame().Params();
    Click(f, id::kApplyPreset);
    QCOMPARE(f.seam.messages.last(), QStringLiteral("The preset \"A\" is no longer in the preset file!"));
    QCOMPARE(f.Frame().Params(), before);
    // A is dropped from the list, but C does not appear yet; it shows only after the save below
    // reads the file again.
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("B")}));
    QCOMPARE(test::ReadBytes(f.PresetPath()), " [B]\r\n data=200\r\n [C]\r\n data=300\r\n");

    f.seam.nameAnswers = {QStringLiteral("C")};
    Click(f, id::kSaveAsNewPreset);
    // The duplicate check reads the file, so a name that another program saved is refused even
    // though the list did not show it.
    QCOMPARE(f.seam.messages.last(), QStringLiteral("The name is duplicated!"));
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(test::ReadBytes(f.PresetPath()), " [B]\r\n data=200\r\n [C]\r\n data=300\r\n");

    // B is now gone from the file as well, so deleting it is reported instead of rewriting the
    // file.
    test::WriteBytes(f.PresetPath(), " [C]\r\n data=300\r\n");
    Select(f, QStringLiteral("B"));
    Click(f, id::kDeletePreset);
    QCOMPARE(f.seam.messages.last(), QStringLiteral("The preset \"B\" is no longer in the preset file!"));
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("C")}));
}

void PresetCommandsTest::failuresAreReported()
{
    AppFixture f("[A]\r\ndata=100\r\n", true);
    // The file turns into something that cannot be written (a FIFO).
    QVERIFY(QFile::remove(f.PresetPath()));
    // The same path becomes a FIFO; mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(f.PresetPath()).constData(), 0644), 0);
    Select(f, QStringLiteral("A"));
    Click(f, id::kDeletePreset);
    QCOMPARE(f.seam.messages.last(),
             QStringLiteral("Can't delete the preset \"A\"!\nit is a FIFO, not a regular file"));
    // After the failed delete, the list and its selection stay as they were.
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("A")}));
    QCOMPARE(f.Frame().Panel().PresetList()->currentText(), QStringLiteral("A"));
    f.seam.nameAnswers = {QStringLiteral("New")};
    Click(f, id::kSaveAsNewPreset);
    QCOMPARE(f.seam.messages.last(), QStringLiteral("Can't save preset!\nit is a FIFO, not a regular file"));
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("A")}));
}

void PresetCommandsTest::unreadableFileAtStartUp_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    // A FIFO would make the start wait forever; a file of gigabytes took
    // minutes and their size in memory to list.
    QTest::newRow("fifo") << true << QStringLiteral("it is a FIFO, not a regular file");
    // 64 MiB is 67,108,864 bytes; the file in this row is one byte larger.
    QTest::newRow("over 64 MiB") << false << QStringLiteral("the file is larger than 64 MiB, too large for a preset file");
}

void PresetCommandsTest::unreadableFileAtStartUp()
{
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    // The first run only sets up the preset file; it stops before the file is changed.
    AppFixture first;
    first.Stop();
    if (fifo) {
        QVERIFY(QFile::remove(first.PresetPath()));
        QCOMPARE(::mkfifo(QFile::encodeName(first.PresetPath()).constData(), 0644), 0);
    } else {
        test::WriteBytes(first.PresetPath(), "[A]\r\ncurrent=true\r\ndata=300\r\n");
        // Extends the file to 67,108,865 bytes; the hole is not written, so the test stays small
        // on disk.
        QVERIFY(QFile::resize(first.PresetPath(), (qint64(64) << 20) + 1)); // sparse
    }
    // Built from the first fixture so that it starts against the file just changed.
    AppFixture second(first);
    QCOMPARE(second.seam.messages.first(), QStringLiteral("Can't read the presets in %1:\n%2").arg(second.PresetPath(), reason));
    // Even though the large row's file marks A as current with data 300, only "default" is listed
    // and the default parameters stay in use.
    QCOMPARE(Items(second), QStringList{QStringLiteral("default")});
    QCOMPARE(second.Frame().Params(), kDefaultParams);
}

void PresetCommandsTest::handWrittenNoteKeepsItsPreset()
{
    // The notes line has no '=', but Tall is still read with its data.
    AppFixture f("[Tall]\r\ncurrent=true\r\nnotes: for the tall boxes\r\ndata=300\r\n", true);
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("Tall")}));
    QCOMPARE(f.Frame().Params().totalHeight, 300);
    f.seam.nameAnswers = {QStringLiteral("New")};
    Click(f, id::kSaveAsNewPreset);
    QCOMPARE(Items(f), (QStringList{QStringLiteral("default"), QStringLiteral("Tall"), QStringLiteral("New")}));
    const std::string file = test::ReadBytes(f.PresetPath());
    // After the save, the note stays in place without a leading space, while the lines around it
    // gain one and current is emptied.
    QVERIFY2(file.starts_with(" [Tall]\r\n current=\r\nnotes: for the tall boxes\r\n data=300\r\n"), file.c_str());
    // Switching away and back shows that the note did not change Tall's stored data.
    Select(f, QStringLiteral("default"));
    Click(f, id::kApplyPreset);
    QCOMPARE(f.Frame().Params().totalHeight, kDefaultParams.totalHeight);
    Select(f, QStringLiteral("Tall"));
    Click(f, id::kApplyPreset);
    QCOMPARE(f.Frame().Params().totalHeight, 300);
}

} // namespace pakuma

QTEST_MAIN(pakuma::PresetCommandsTest)
#include "preset_commands_test.moc"
