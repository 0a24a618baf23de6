/*
 * Drives the main window through whole user flows and checks what the user would see, save or find
 * on the next start. The fixture's seam answers file and name questions from scripted lists and
 * records every message, message detail and file request, so tests assert on those lists. Click
 * presses a panel button and then waits for the window to go idle, because faces, thumbnails and
 * renders load off the window's thread. Some tests construct RecordingSeam subclasses that hand
 * questions to real dialogs, which 20 ms timers find as the active modal widget and then close or
 * fill in. Tests that build a second fixture from a stopped first one check what carries over to a
 * later start.
 */
#include "app/panel_layout.h"
#include "app/profile.h"
#include "app/thumbnail.h"
#include "dialogs/dialog_units.h"
#include "platform/codecs/image_loader.h"
#include "tests/gui/app_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

namespace pakuma {
namespace {

using test::AppFixture;

// The window shows this when it is asked to render before both faces are set; a fresh start shows
// it once, so many tests expect exactly one message.
const QString kNoImages = QStringLiteral("Please set images first!");

// Writes a solid image of the given size and colour with a green block in the top-left corner,
// clipped to 8 x 8 or to the image if smaller, and returns its full path; the block's colour is
// what the thumbnail margin is expected to take.
QString WriteFace(const AppFixture& f, const QString& name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    for (int y = 0; y < std::min(8, size.height()); ++y)
        for (int x = 0; x < std::min(8, size.width()); ++x)
            image.setPixel(x, y, qRgb(10, 200, 30)); // a corner the thumbnail keeps
    const QString path = f.FilePath(name);
    // Naming the format makes the content PNG even for names such as "faces/spine.png" or names
    // with other endings.
    image.save(path, "PNG"); // the name may end in anything
    return path;
}

// A click, and what it asked the window for done: faces, thumbnails and
// renders load off the window's thread.
void Click(const AppFixture& f, int buttonId)
{
    f.Frame().Panel().Button(buttonId)->click();
    f.Frame().WaitForIdle();
}

QString Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<none>");
}

// The real file dialogs; messages and name questions stay scripted.
class RealFileDialogs : public test::RecordingSeam {
public:
    // Only the file question goes to the real dialog; every other question still takes its answer
    // from the scripted lists.
    std::optional<QString> AskFileName(QWidget* parent, const FileDialogRequest& request) override
    {
        return RealDialogs().AskFileName(parent, request);
    }
};

// Real message boxes, name dialog and about box; each is noted with its
// owner and closed as soon as it is up.
class RealModalDialogs : public test::RecordingSeam {
public:
    // Every 20 ms the timer looks for a modal dialog, so each real dialog the window opens is
    // recorded and rejected without anyone clicking.
    RealModalDialogs()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { CloseWhatIsUp(); });
        m_poll.start(20);
    }
    using RecordingSeam::ShowMessage;
    void ShowMessage(QWidget* parent, const QString& text, const QString& beneath) override
    {
        // The message is recorded before the real box opens, so the list holds it even though the
        // poll closes the box.
        RecordingSeam::ShowMessage(parent, text, beneath);
        RealDialogs().ShowMessage(parent, text, beneath);
    }
    std::optional<QString> AskPresetName(QWidget* parent, const QByteArrayList& taken) override
    {
        return RealDialogs().AskPresetName(parent, taken);
    }
    void ShowAbout(QWidget* parent) override { RealDialogs().ShowAbout(parent); }

    struct Seen {
        QString kind;
        QWidget* owner;
        bool sharesTheIcon;
    };
    QList<Seen> seen;

private:
    // Equal icon cache keys mean the dialog shows the owner's icon; a dialog with no owner counts
    // as not sharing it.
    void CloseWhatIsUp()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QWidget* owner = dialog->parentWidget();
        const bool sameIcon = owner && dialog->windowIcon().cacheKey() == owner->windowIcon().cacheKey();
        seen.push_back({QString::fromLatin1(dialog->metaObject()->className()), owner, sameIcon});
        dialog->reject();
    }
    QTimer m_poll;
};

// Once the real file dialog is up, does what a user does: picks a file type
// with the keyboard ('d' down, 'u' up the list), types a name and presses
// Enter. Notes the folder the dialog opened in.
void DriveFileDialog(const QString& typeKeys, const QString& typed, QString* openedIn, QString* shownType = nullptr)
{
    // The timer is made on the heap and outlives this function; it keeps firing inside the modal
    // loop the save click starts, and deletes itself once it has found the dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping and scheduling deletion at once means the dialog is handled a single time even
        // if another timeout is already due.
        poll->deleteLater();
        poll->stop();
        *openedIn = dialog->directory().absolutePath();
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without the widget-based dialog the type list and name field can't be found by name;
        // rejecting it then lets the test fail on the missing file instead of waiting forever.
        if (!types || !name || !dialog->testOption(QFileDialog::DontUseNativeDialog)) {
            dialog->reject();
            return;
        }
        if (shownType)
            *shownType = types->currentText();
        // Each 'd' moves the type list one entry down and each 'u' one up, so "du" ends on the
        // entry the dialog opened with.
        for (const QChar key : typeKeys)
            QTest::keyClick(types, key == u'd' ? Qt::Key_Down : Qt::Key_Up);
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    poll->start(20);
}

} // namespace

class UserFlowsTest : public QObject {
    Q_OBJECT
private slots:
    void thumbnailSizes_data();
    void thumbnailSizes();
    void thumbnailsAreSharpOnDenseScreens_data();
    void thumbnailsAreSharpOnDenseScreens();
    void pickRightThenLeft();
    void cancelling();
    void unreadableFaceIsReportedAtEveryRender();
    void saveBeforeAnyRender();
    void saveToEachFormat_data();
    void saveToEachFormat();
    void saveFailures();
    void saveFromMenuAndShortcut();
    void savedTypeFollowsTheChosenFileType_data();
    void savedTypeFollowsTheChosenFileType();
    void dialogsReopenWhereTheUserLastWas();
    void dialogsBelongToTheWindow();
    void smoothEdgesPreviewSaveAndNextStart();
    void sizeIndicator();
    void applyPresets();
    void extremePresetsRenderInTheWindow();
    void deletePresets();
    void saveAsNewPreset();
    void presetsGoToTheDataFolderWhenTheProgramFolderIsNotWritable();
    void nameDialogRefusals();
};

// Each row fits the image in a 33 x 117 box by its tighter side: 100 x 400 scales by 117/400,
// giving width 29.25 kept as 29; 400 x 100 scales by 33/400, giving height 8.25 kept as 8; 66 x
// 234 halves on both sides to exactly 33 x 117.
void UserFlowsTest::thumbnailSizes_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("tall") << QSize(100, 400) << QSize(29, 117);
    QTest::newRow("wide") << QSize(400, 100) << QSize(33, 8);
    QTest::newRow("small is never enlarged") << QSize(20, 50) << QSize(20, 50);
    QTest::newRow("exact fit") << QSize(33, 117) << QSize(33, 117);
    QTest::newRow("tie fits the height") << QSize(66, 234) << QSize(33, 117);
}

void UserFlowsTest::thumbnailSizes()
{
    QFETCH(QSize, image);
    QFETCH(QSize, expected);
    QCOMPARE(ThumbnailSize(image, QSize(33, 117)), expected);
}

// On a screen of device pixel ratio 2 a thumbnail takes the same room in
// its box but holds twice the pixels, as far as the image has them.
void UserFlowsTest::thumbnailsAreSharpOnDenseScreens_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("shownRatio");
    // At ratio 2 the tall image gets 58 x 234 pixels, twice the 29 x 117 it shows as.
    QTest::newRow("tall at 2") << QSize(100, 400) << 2.0 << QSize(58, 234) << 2.0;
    QTest::newRow("tall at 1") << QSize(100, 400) << 1.0 << QSize(29, 117) << 1.0;
    // At 1.5 the pixels are 29 x 1.5 = 43.5 and 117 x 1.5 = 175.5, kept as 44 x 176; the ratio
    // 44/29 keeps the shown width at exactly 29.
    QTest::newRow("tall at 1.5") << QSize(100, 400) << 1.5 << QSize(44, 176) << 44.0 / 29;
    // 50 x 200 is less than the 58 x 234 the screen could use, so the image keeps all its pixels
    // and the ratio 50/29 still shows it 29 wide.
    QTest::newRow("fewer pixels than the screen") << QSize(50, 200) << 2.0 << QSize(50, 200) << 50.0 / 29;
    QTest::newRow("small is never enlarged") << QSize(20, 50) << 2.0 << QSize(20, 50) << 1.0;
}

void UserFlowsTest::thumbnailsAreSharpOnDenseScreens()
{
    QFETCH(QSize, image);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, shownRatio);
    QImage picture(image, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QImage thumbnail = MakeThumbnail(Image(picture), QSize(33, 117), ratio);
    QCOMPARE(thumbnail.size(), pixels);
    QCOMPARE(thumbnail.devicePixelRatio(), shownRatio);
    // The room it takes, to the pixel where the ratio is whole.
    const QSizeF room = thumbnail.deviceIndependentSize();
    const QSize shown = ThumbnailSize(image, QSize(33, 117));
    // The height may be off by one: 176 pixels at ratio 44/29 give 116 against 117, so the bound
    // is just above 1.
    QVERIFY(qAbs(room.width() - shown.width()) < 1 && qAbs(room.height() - shown.height()) < 1.01);
    // The bottom-right pixel keeps the fill colour, so the thumbnail adds no border of its own.
    QCOMPARE(QColor(thumbnail.pixel(pixels.width() - 1, pixels.height() - 1)), QColor(Qt::darkGreen));
}

void UserFlowsTest::pickRightThenLeft()
{
    AppFixture f;
    QLabel* right = f.Frame().Panel().Picture(id::kRightThumb);
    // The right thumbnail's box is 63 x 72 dialog units in the label's own font.
    QCOMPARE(right->size(), DialogUnits(right->font()).Size(63, 72));
    f.seam.fileAnswers = {WriteFace(f, QStringLiteral("front.png"), QSize(400, 100), Qt::red)};
    Click(f, id::kSetRight);
    // The wide face fills the label's full width, with the rest of the box left as margin.
    QCOMPARE(right->pixmap().size(), ThumbnailSize(QSize(400, 100), right->size()));
    QCOMPARE(right->pixmap().width(), right->width());
    QCOMPARE(right->palette().color(QPalette::Window), QColor(10, 200, 30)); // the margin's colour
    QCOMPARE(f.seam.messages.size(), 1); // only the start-up one
    // With only the right face set nothing renders, and no message is added beyond the start-up
    // one.
    QCOMPARE(f.Frame().Renderer().GetSize(), QSize(0, 0));
    const FileDialogRequest& asked = f.seam.fileRequests.front();
    QVERIFY(!asked.save);
    QCOMPARE(asked.defaultSuffix, QStringLiteral("bmp"));
    QCOMPARE(asked.initialName, QStringLiteral("pakuma"));
    // The open dialog offers seven file types, with a combined entry listing every readable type
    // first.
    QCOMPARE(asked.filters.size(), 7);
    QVERIFY(asked.filters.first().startsWith(QStringLiteral("All Files (BMP, JPG, PNG, GIF, WEBP or TIF)")));

    f.seam.fileAnswers = {WriteFace(f, QStringLiteral("spine.png"), QSize(10, 20), Qt::blue)};
    Click(f, id::kSetLeft);
    QCOMPARE(f.Frame().Panel().Picture(id::kLeftThumb)->pixmap().size(), QSize(10, 20));
    // Setting the left face as well renders the box at once, and the status pane shows its size.
    QCOMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    QCOMPARE(f.Frame().SizePane()->text(), QStringLiteral("164 x 290"));
    QCOMPARE(f.seam.messages.size(), 1);
}

void UserFlowsTest::cancelling()
{
    AppFixture f;
    // No scripted answer means the question is cancelled; with the right face not set either, the
    // window does nothing.
    Click(f, id::kSetLeft); // cancelled, right not chosen: nothing at all
    QCOMPARE(f.seam.messages.size(), 1);
    f.seam.fileAnswers = {WriteFace(f, QStringLiteral("front.png"), QSize(40, 40), Qt::red)};
    Click(f, id::kSetRight);
    // Cancelling with the right face set still tries a render, which asks for both faces again.
    Click(f, id::kSetLeft); // cancelled with the right face chosen
    QCOMPARE(f.seam.messages, QStringList({kNoImages, kNoImages}));
    QVERIFY(f.Frame().Panel().Picture(id::kLeftThumb)->pixmap().isNull());
}

void UserFlowsTest::unreadableFaceIsReportedAtEveryRender()
{
    AppFixture f;
    const QString bad = f.FilePath(QStringLiteral("broken.png"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file starts with the bytes that mark a PNG, so it is read as one and fails partway
    // through.
    file.write("\x89PNG\r\n\x1A\nnot the rest of a picture"); // a PNG by its content, but damaged
    file.close();
    f.seam.fileAnswers = {bad, WriteFace(f, QStringLiteral("spine.png"), QSize(8, 8), Qt::blue)};
    Click(f, id::kSetRight);
    // A face that fails to load leaves its thumbnail empty instead of showing part of a picture.
    QVERIFY(f.Frame().Panel().Picture(id::kRightThumb)->pixmap().isNull());
    Click(f, id::kSetLeft);
    QCOMPARE(f.seam.messages.last(), QStringLiteral("Can't load the right image!"));
    // The failed face is kept, so the render after a resize reports it again; QTRY_COMPARE waits
    // for the second report.
    f.Frame().resize(f.Frame().width() + 15, f.Frame().height());
    QTRY_COMPARE(f.seam.messages.count(QStringLiteral("Can't load the right image!")), 2);
}

void UserFlowsTest::saveBeforeAnyRender()
{
    AppFixture f;
    f.seam.fileAnswers = {f.FilePath(QStringLiteral("box.png"))};
    // Saving before any render shows the failure message and writes no file.
    Click(f, id::kSaveImage);
    QCOMPARE(f.seam.messages.last(), QStringLiteral("Can't save the image file!"));
    QVERIFY(!QFile::exists(f.FilePath(QStringLiteral("box.png"))));
    const FileDialogRequest& asked = f.seam.fileRequests.front();
    QVERIFY(asked.save);
    // The save dialog offers JPG by default and five file types.
    QCOMPARE(asked.defaultSuffix, QStringLiteral("jpg"));
    QCOMPARE(asked.initialName, QStringLiteral("pakuma"));
    QCOMPARE(asked.filters.size(), 5);
}

void UserFlowsTest::saveToEachFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bmp") << "box.bmp";
    QTest::newRow("jpg") << "box.jpg";
    QTest::newRow("png") << "box.png";
    QTest::newRow("gif") << "box.gif";
}

// Each format is loaded back and must hold the whole 164 x 290 box, with only the start-up message
// shown.
void UserFlowsTest::saveToEachFormat()
{
    QFETCH(QString, name);
    AppFixture f;
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 5, f.Frame().height());
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    f.seam.fileAnswers = {f.FilePath(name)};
    Click(f, id::kSaveImage);
    const Image saved = LoadImage(f.FilePath(name));
    QCOMPARE(saved.Width(), 164);
    QCOMPARE(saved.Height(), 290);
    QCOMPARE(f.seam.messages.size(), 1);
}

void UserFlowsTest::saveFailures()
{
    AppFixture f;
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 5, f.Frame().height());
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    const QString existing = f.FilePath(QStringLiteral("box.png"));
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The three answers are taken in order by the three save clicks that follow.
    f.seam.fileAnswers = {existing, f.FilePath(QStringLiteral("missing/box.png")), f.FilePath(QStringLiteral("box.tif"))};
    Click(f, id::kSaveImage); // over an existing file (the dialog asked before)
    // Saving over an existing file replaces it with the box picture; the dialog already asked
    // about overwriting.
    QCOMPARE(LoadImage(existing).Width(), 164);
    Click(f, id::kSaveImage); // a folder that does not exist
    Click(f, id::kSaveImage); // no such format
    // The overwrite succeeds, so only the missing folder and the unknown format give failure
    // messages.
    QCOMPARE(f.seam.messages.count(QStringLiteral("Can't save the image file!")), 2);
    // Each names the file and why beneath.
    const QStringList details = f.seam.details.mid(f.seam.details.size() - 2);
    // The detail's first line is the file path, and the rest gives the reason from the system.
    QCOMPARE(details.at(0).section(u'\n', 0, 0), f.FilePath(QStringLiteral("missing/box.png")));
    QVERIFY2(details.at(0).section(u'\n', 1).contains(QStringLiteral("No such file or directory")),
             qPrintable(details.at(0)));
    QCOMPARE(details.at(1).section(u'\n', 0, 0), f.FilePath(QStringLiteral("box.tif")));
    QVERIFY2(!details.at(1).section(u'\n', 1).isEmpty(), qPrintable(details.at(1)));
}

void UserFlowsTest::saveFromMenuAndShortcut()
{
    AppFixture f;
    QApplication::setActiveWindow(&f.Frame());
    QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
    // Ctrl+S and the first File menu item each ask one save question.
    QTest::keyClick(&f.Frame(), Qt::Key_S, Qt::ControlModifier);
    f.Frame().menuBar()->actions().at(0)->menu()->actions().at(0)->trigger();
    QCOMPARE(static_cast<int>(f.seam.fileRequests.size()), 2);
    QVERIFY(f.seam.fileRequests.at(0).save && f.seam.fileRequests.at(1).save);
    // Ctrl+Q closes the window as Exit does.
    QTest::keyClick(&f.Frame(), Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!f.Frame().isVisible());
}

void UserFlowsTest::savedTypeFollowsTheChosenFileType_data()
{
    QTest::addColumn<QString>("typeKeys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // The dialog opens showing JPG, the type a bare name is saved as.
    QTest::newRow("jpg shown and written") << "" << "box" << "box.jpg" << QByteArray("jpeg");
    QTest::newRow("png picked") << "d" << "box" << "box.png" << QByteArray("png");
    QTest::newRow("gif picked") << "dd" << "box" << "box.gif" << QByteArray("gif");
    QTest::newRow("bmp picked") << "u" << "box" << "box.bmp" << QByteArray("bmp");
    QTest::newRow("typed extension kept") << "" << "box.png" << "box.png" << QByteArray("png");
    QTest::newRow("jpg picked back") << "du" << "cover" << "cover.jpg" << QByteArray("jpeg");
}

void UserFlowsTest::savedTypeFollowsTheChosenFileType()
{
    QFETCH(QString, typeKeys);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    AppFixture f;
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 5, f.Frame().height());
    QTRY_COMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    const QString out = f.FilePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    // The saved folder is set in the profile before the click, so the dialog must open in it.
    Profile().setValue(QStringLiteral("Folders/Save Image"), out);
    RealFileDialogs dialogs;
    QString openedIn;
    QString shownType;
    DriveFileDialog(typeKeys, typed, &openedIn, &shownType);
    Click(f, id::kSaveImage);
    QCOMPARE(openedIn, out);
    QCOMPARE(shownType, QStringLiteral("JPG - JPEG Files (*.jpg)"));
    // The folder holds exactly one file with the expected name, so no second copy under another
    // name was written.
    QCOMPARE(QDir(out).entryList(QDir::Files), QStringList{written});
    // QImageReader judges the format by the file's content, so a PNG named .jpg would fail here.
    QCOMPARE(QImageReader(out + QLatin1Char('/') + written).format(), format);
    QCOMPARE(LoadImage(out + QLatin1Char('/') + written).Width(), 164);
    QCOMPARE(dialogs.messages, QStringList());
}

void UserFlowsTest::dialogsReopenWhereTheUserLastWas()
{
    AppFixture first;
    const QString faces = first.FilePath(QStringLiteral("faces"));
    const QString out = first.FilePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(faces) && QDir().mkpath(out));
    // Gives the folder the most recent file question opened in.
    const auto lastFolder = [](const AppFixture& f) { return f.seam.fileRequests.back().folder; };
    Click(first, id::kSetLeft); // cancelled
    const QString initial = lastFolder(first);
    QVERIFY(QFileInfo(initial).isDir());
    // The folder used before any choice exists and is neither of the test's folders.
    QVERIFY(initial != faces && initial != out);
    first.seam.fileAnswers = {WriteFace(first, QStringLiteral("faces/spine.png"), QSize(10, 20), Qt::blue)};
    Click(first, id::kSetLeft);
    // The right-face question opens where the left face was just picked, as both share one folder.
    Click(first, id::kSetRight); // both faces share where images were last opened
    QCOMPARE(lastFolder(first), faces);
    Click(first, id::kSaveImage); // saving keeps a folder of its own
    // A cancelled save still opens in the initial folder, since picking faces does not move it.
    QCOMPARE(lastFolder(first), initial);
    first.seam.fileAnswers = {out + QStringLiteral("/box.png")};
    Click(first, id::kSaveImage);
    // The second save click, left unanswered, shows that the first save moved the save folder to
    // out.
    Click(first, id::kSaveImage);
    QCOMPARE(lastFolder(first), out);
    first.Stop();

    AppFixture second(first); // a later run
    Click(second, id::kSetRight);
    QCOMPARE(lastFolder(second), faces);
    Click(second, id::kSaveImage);
    QCOMPARE(lastFolder(second), out);
    QVERIFY(QDir(faces).removeRecursively());
    // With the faces folder removed, the question falls back to the initial folder.
    Click(second, id::kSetRight); // a folder that is gone is not offered
    QCOMPARE(lastFolder(second), initial);
}

void UserFlowsTest::smoothEdgesPreviewSaveAndNextStart()
{
    AppFixture first;
    QVERIFY(!first.Frame().SmoothEdgesAction()->isChecked());
    first.SetFaces();
    first.Frame().resize(first.Frame().width() + 5, first.Frame().height());
    QTRY_COMPARE(first.Frame().Renderer().GetSize(), QSize(164, 290));
    // The canvas is copied before the toggle, because the renderer draws the next render into the
    // same canvas.
    const QImage exactCanvas = first.Frame().Renderer().Canvas().Image().copy();
    first.Frame().SmoothEdgesAction()->trigger();
    QVERIFY(first.Frame().Renderer().Options().smooth);
    const QImage smoothCanvas = first.Frame().Renderer().Canvas().Image().copy();
    // The toggle renders again at once, without waiting, since the canvas is compared straight
    // after.
    QVERIFY(smoothCanvas != exactCanvas); // the preview was rendered again
    first.seam.fileAnswers = {first.FilePath(QStringLiteral("box.png"))};
    Click(first, id::kSaveImage);
    const BoxLayout l = first.Frame().Renderer().Layout();
    // The saved PNG must equal the box area of the smooth canvas, cut at the layout's cX and cY,
    // so saves use the current option.
    QCOMPARE(LoadImage(first.FilePath(QStringLiteral("box.png"))).ToQImage().convertToFormat(QImage::Format_RGB32),
             smoothCanvas.copy(int(l.cX), int(l.cY), 164, 290).convertToFormat(QImage::Format_RGB32));
    first.Stop();

    AppFixture second(first); // a later start keeps the choice
    QVERIFY(second.Frame().SmoothEdgesAction()->isChecked());
    QVERIFY(second.Frame().Renderer().Options().smooth);
    second.Frame().SmoothEdgesAction()->trigger();
    QVERIFY(!second.Frame().Renderer().Options().smooth);
    second.Stop();
    AppFixture third(second);
    QVERIFY(!third.Frame().SmoothEdgesAction()->isChecked());
}

void UserFlowsTest::dialogsBelongToTheWindow()
{
    AppFixture f;
    RealModalDialogs dialogs;
    // Deleting "default" is refused with a message box, the first of the three dialogs.
    Click(f, id::kDeletePreset); // "default" may not be deleted
    Click(f, id::kSaveAsNewPreset);
    // The first action of the third menu opens the about box.
    f.Frame().menuBar()->actions().at(2)->menu()->actions().at(0)->trigger();
    QCOMPARE(dialogs.seen.size(), 3);
    const QStringList kinds = {QStringLiteral("QMessageBox"), QStringLiteral("pakuma::CPresetNameDlg"),
                               QStringLiteral("pakuma::CAboutDlg")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(dialogs.seen.at(i).kind, kinds.at(i));
        QCOMPARE(dialogs.seen.at(i).owner, &f.Frame());
        QVERIFY(dialogs.seen.at(i).sharesTheIcon);
    }
    // The name dialog was rejected by the poll, so the preset list still holds only "default".
    QCOMPARE(f.Frame().Panel().PresetList()->count(), 1); // the name dialog was cancelled
}

void UserFlowsTest::sizeIndicator()
{
    AppFixture f;
    QLabel* pane = f.Frame().SizePane();
    QCOMPARE(pane->text(), QStringLiteral("0 x 0"));
    // The pane is exactly as wide as "000 x 000 " in the status bar font, room for three-digit
    // sizes.
    QCOMPARE(pane->width(), QFontMetrics(f.Frame().StatusBar()->font()).horizontalAdvance(QStringLiteral("000 x 000 ")));
    f.SetFaces();
    f.Frame().resize(f.Frame().width() + 5, f.Frame().height());
    QTRY_COMPARE(pane->text(), QStringLiteral("164 x 290"));
}

void UserFlowsTest::applyPresets()
{
    // B is marked current, so the start applies its total height of 300; the list holds default, A
    // and B in that order.
    AppFixture first("[A]\r\ndata=100,90,85,20,120,25,15,90,90,90,1,1\r\n"
                     "[B]\r\ncurrent=true\r\ndata=300,90,85,20,120,25,15,90,90,90,1,1\r\n",
                     true);
    QComboBox* list = first.Frame().Panel().PresetList();
    // Choosing an entry does not apply it; only the Apply button does.
    list->setCurrentIndex(1); // A, not yet applied
    QCOMPARE(first.Frame().Params().totalHeight, 300);
    Click(first, id::kApplyPreset);
    QCOMPARE(first.Frame().Params().totalHeight, 100);
    // Edit 1006 shows the applied total height.
    QCOMPARE(first.Frame().Panel().Edit(1006)->text(), QStringLiteral("100"));
    // Applying renders at once, and with no faces that asks for images.
    QCOMPARE(first.seam.messages.last(), kNoImages);
    first.Stop();

    AppFixture second(first);
    QCOMPARE(second.Frame().Panel().PresetList()->currentText(), QStringLiteral("A"));
    QCOMPARE(second.Frame().Params().totalHeight, 100);
    second.Frame().Panel().PresetList()->setCurrentIndex(0);
    Click(second, id::kApplyPreset);
    // Applying "default" gives the built-in values and leaves no preset marked current in the
    // file.
    QCOMPARE(second.Frame().Params(), kDefaultParams);
    QVERIFY(!Bytes(second.PresetPath()).contains(QStringLiteral("current=true")));
}

// A preset may hold any 32-bit values; applying one renders at once and
// leaves the window as usable as before.
void UserFlowsTest::extremePresetsRenderInTheWindow()
{
    // Tall front puts the largest 32-bit value in the third field; Everything also uses the
    // smallest value and a width of 2000.
    AppFixture f("[Tall front]\r\ndata=200,90,2147483647,20,120,25,15,90,90,90,1,1\r\n"
                 "[Everything]\r\ndata=200,-2147483648,2147483647,20,2000,25,15,90,2147483647,90,1,1\r\n",
                 true);
    f.SetFaces(Qt::darkBlue, Qt::darkRed);
    QComboBox* list = f.Frame().Panel().PresetList();
    for (const QString& name : {QStringLiteral("Tall front"), QStringLiteral("Everything")}) {
        list->setCurrentIndex(list->findText(name));
        Click(f, id::kApplyPreset);
        const CBoxRenderer& r = f.Frame().Renderer();
        const BoxLayout l = r.Layout();
        const QImage& canvas = r.Canvas().Image();
        // The layout's front edge lies inside the canvas, so both pixels checked below exist.
        QVERIFY2(l.xF + 1 < canvas.width(), qPrintable(name));
        // Only the front column of the right face is short enough to land.
        QCOMPARE(canvas.pixel(static_cast<int>(l.xF), static_cast<int>(l.cY + 100)), QColor(Qt::darkRed).rgb());
        QCOMPARE(canvas.pixel(static_cast<int>(l.xF + 1), static_cast<int>(l.cY + 100)), qRgb(255, 255, 255));
    }
    // Applying "default" afterwards must bring back the normal box size, so the extreme values
    // left nothing broken.
    list->setCurrentIndex(0);
    Click(f, id::kApplyPreset);
    QCOMPARE(f.Frame().Params(), kDefaultParams);
    QCOMPARE(f.Frame().SizePane()->text(), QStringLiteral("164 x 290"));
}

void UserFlowsTest::deletePresets()
{
    // The list holds default, A and B, three entries in all.
    AppFixture first("[A]\r\ncurrent=true\r\ndata=100\r\n[B]\r\ndata=300\r\n", true);
    QComboBox* list = first.Frame().Panel().PresetList();
    list->setCurrentIndex(0);
    Click(first, id::kDeletePreset);
    // "default" is refused and stays in the list.
    QCOMPARE(first.seam.messages.last(), QStringLiteral("Preset \"default\" should not be deleted!"));
    QCOMPARE(list->count(), 3);
    list->setCurrentIndex(1);
    const BoxParams before = first.Frame().Params();
    Click(first, id::kDeletePreset);
    QCOMPARE(first.seam.messages.last(), QStringLiteral("The preset \"A\" is deleted!"));
    QCOMPARE(list->count(), 2);
    // After deleting A the list selects "default" but does not apply it, so the values stay A's.
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(first.Frame().Params(), before); // nothing re-applied
    first.Stop();

    AppFixture second(first);
    // A was current, so with it gone the next start uses "default" and its values.
    QCOMPARE(second.Frame().Panel().PresetList()->currentText(), QStringLiteral("default"));
    QCOMPARE(second.Frame().Params(), kDefaultParams);
}

void UserFlowsTest::saveAsNewPreset()
{
    AppFixture first;
    // Both answers are used by one click: "default" is refused as taken and the question is asked
    // again, which "Box A" answers.
    first.seam.nameAnswers = {QStringLiteral("default"), QStringLiteral("Box A")};
    Click(first, id::kSaveAsNewPreset);
    QCOMPARE(first.seam.messages.last(), QStringLiteral("The name is duplicated!"));
    QComboBox* list = first.Frame().Panel().PresetList();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentText(), QStringLiteral("Box A"));
    first.seam.nameAnswers = {QStringLiteral("Box B")};
    Click(first, id::kSaveAsNewPreset);
    // Each line starts with a space, and only the newest preset is marked current, Box A's mark
    // left empty.
    QCOMPARE(Bytes(first.PresetPath()),
             QStringLiteral(" [Box A]\r\n current=\r\n data=200,90,85,20,120,25,15,90,90,90,1,1\r\n"
                            " [Box B]\r\n current=true\r\n data=200,90,85,20,120,25,15,90,90,90,1,1\r\n"));
    // This answer makes the scripted name question cancel, so no third preset is added.
    first.seam.nameAnswers = {QStringLiteral("<cancel>")};
    Click(first, id::kSaveAsNewPreset);
    QCOMPARE(list->count(), 3);
    first.Stop();

    AppFixture second(first);
    QCOMPARE(second.Frame().Panel().PresetList()->currentText(), QStringLiteral("Box B"));
}

void UserFlowsTest::presetsGoToTheDataFolderWhenTheProgramFolderIsNotWritable()
{
    QTemporaryDir data, profile;
    // The old value is kept so it can be put back after the app has finished.
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // Settings go to a temporary profile so the app reads none left over from earlier tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
    test::RecordingSeam seam;
    seam.nameAnswers = {QStringLiteral("Mine")};
    {
        // A folder no one can write in, as an installed program's.
        CPakumaApp app(QStringLiteral("/no/such/folder/"));
        QVERIFY(app.InitInstance());
        app.MainFrame()->Panel().Button(id::kSaveAsNewPreset)->click();
        app.MainFrame()->close();
        app.ExitInstance();
    }
    qputenv("XDG_DATA_HOME", oldData);
    // The only message is the start-up one, so saving the preset in the data folder raised no
    // error.
    QCOMPARE(seam.messages, QStringList{kNoImages});
    QCOMPARE(Bytes(data.path() + QStringLiteral("/pakuma/preset.ini")),
             QStringLiteral(" [Mine]\r\n current=true\r\n data=200,90,85,20,120,25,15,90,90,90,1,1\r\n"));
}

void UserFlowsTest::nameDialogRefusals()
{
    AppFixture f;
    // The first three names each hold a forbidden character and are refused with a message;
    // "Default" differs from "default" only in case and is accepted.
    f.seam.nameAnswers = {QStringLiteral("a]b"), QStringLiteral("k=v"), QStringLiteral("two\nlines"),
                          QStringLiteral("Default")};
    Click(f, id::kSaveAsNewPreset);
    const QString refused = QStringLiteral("A preset name can't contain \"]\", \"=\" or a line break!");
    QCOMPARE(f.seam.messages.count(refused), 3);
    QCOMPARE(f.Frame().Panel().PresetList()->currentText(), QStringLiteral("Default"));
    CPresetNameDlg dialog({QByteArrayLiteral("default")});
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Save Preset"));
    // An empty name and one of only spaces and tabs are both refused; the dialog stays open with
    // the text unchanged and shows one message each time.
    for (const QString& blank : {QString(), QStringLiteral(" \t ")}) {
        f.seam.messages.clear();
        dialog.NameEdit()->setText(blank);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open, the text in place
        QCOMPARE(dialog.NameEdit()->text(), blank);
        QCOMPARE(f.seam.messages, QStringList{QStringLiteral("A preset name can't be empty!")});
    }
    dialog.NameEdit()->setText(QStringLiteral(" x "));
    dialog.accept();
    // " x " is accepted as it stands, with its spaces.
    QCOMPARE(dialog.result(), int(QDialog::Accepted)); // spaces around a name stay part of it
}

} // namespace pakuma

QTEST_MAIN(pakuma::UserFlowsTest)
#include "user_flows_test.moc"
