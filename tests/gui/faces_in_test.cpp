/*
 * Checks each route by which face images reach the window: parsing of command-line arguments,
 * files named at start-up, the Open dialog, and drags and drops onto the thumbnails, the preview
 * and a number field. FaceFiles writes one folder of good, misnamed and broken files that every
 * test function of the object reads, while a few tests write files of their own. The drag helpers
 * wrap paths in QMimeData and send enter, move and drop events straight to the main frame at the
 * centre of a chosen control. They then wait for idle, so thumbnails and the render are done
 * before the recorded messages, thumbnails and renderer paths and size are checked.
 */
#include "app/panel_layout.h"
#include "app/pakuma_view.h"
#include "app/face_drop.h"
#include "app/startup_files.h"
#include "platform/codecs/gif_encoder.h"
#include "platform/files/file_name.h"
#include "tests/gui/app_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace pakuma {
namespace {

using test::AppFixture;

const QString kNoImages = QStringLiteral("Please set images first!");
// Compared word for word with the message the window shows for a file whose content it does not
// take.
const QString kRefused =
    QStringLiteral("Can't support this file format. Please select a file with format of BMP, JPG, PNG, GIF, WEBP or TIF.");

// Face files of every kind a test may name, in a folder of their own.
struct FaceFiles {
    // Writes every file once, when the test object is made; each test function then reads the same
    // folder.
    FaceFiles()
    {
        Write(QStringLiteral("spine.png"), Qt::darkBlue);
        Write(QStringLiteral("narrow.png"), Qt::darkBlue, QSize(6, 40));
        Write(QStringLiteral("wide.png"), Qt::darkRed, QSize(30, 40));
        Write(QStringLiteral("front.png"), Qt::darkRed);
        Write(QStringLiteral("photo.jpeg"), Qt::green); // PNG data: taken by its content
        // Plain text under a picture's name, refused by its content.
        QFile bad(Path(QStringLiteral("broken.png")));
        if (bad.open(QIODevice::WriteOnly))
            bad.write("not a picture");
        // PNG's signature followed by junk: taken as a PNG, then failing to load, as the
        // unreadable front row expects.
        QFile damaged(Path(QStringLiteral("damaged.png")));
        if (damaged.open(QIODevice::WriteOnly))
            damaged.write("\x89PNG\r\n\x1A\nnot the rest of a picture");
    }
    // Default 8 by 8; always PNG data, whatever extension the name carries.
    void Write(const QString& name, QColor colour, QSize size = QSize(8, 8)) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(Path(name), "PNG");
    }
    // With an empty name this gives the folder followed by a slash, which the non-UTF-8 test
    // builds its name on.
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    QStringList Paths(const QStringList& names) const
    {
        QStringList paths;
        for (const QString& name : names)
            paths << Path(name);
        return paths;
    }
    // Removed with its files when FaceFiles, and so the test object, is destroyed.
    QTemporaryDir dir;
};


bool HasThumbnail(const AppFixture& f, int thumbnailId)
{
    // A null pixmap means the thumbnail shows nothing.
    return !f.Frame().Panel().Picture(thumbnailId)->pixmap().isNull();
}

// Strings containing "://" are taken as URLs as written, so web addresses stay remote; the rest
// become local file URLs. The caller owns the result.
QMimeData* FilesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << (path.contains(u"://") ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// Where a drop lands, in the window's coordinates.
QPoint PointOn(const AppFixture& f, const QString& where)
{
    const CMainFrame& frame = f.Frame();
    // "left", "right" and "edit" pick those controls; any other word, such as "view", picks the
    // preview.
    QWidget* target = where == u"left" ? frame.Panel().Picture(id::kLeftThumb)
                      : where == u"right" ? frame.Panel().Picture(id::kRightThumb)
                      : where == u"edit" ? static_cast<QWidget*>(frame.Panel().Edit(1006))
                                        : static_cast<QWidget*>(frame.View());
    // Events go to the frame, so the control's centre is mapped into the frame's coordinates.
    return target->mapTo(&frame, target->rect().center());
}

// The answer a drag over `pos` gets, as the window sees it.
bool DragDataAccepted(AppFixture& f, const QMimeData* data, QPoint pos)
{
    // Enter and then move, as a real drag sends them; the drag counts as accepted only if both
    // are.
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Frame(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Frame(), &move);
    return enter.isAccepted() && move.isAccepted();
}

bool DragAccepted(AppFixture& f, const QStringList& paths, QPoint pos)
{
    // Owning the data only for this call is enough, as sendEvent delivers the events before
    // returning.
    const std::unique_ptr<QMimeData> data(FilesData(paths));
    return DragDataAccepted(f, data.get(), pos);
}

void DropData(AppFixture& f, const QMimeData* data, QPoint pos)
{
    // Sent even after a refused drag, so tests can check that such a drop changes nothing.
    QDropEvent drop(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.Frame(), &drop);
    QCoreApplication::processEvents(); // the drop's work comes after the drop
    f.Frame().WaitForIdle();           // and its thumbnails and render after that
}

void Drop(AppFixture& f, const QStringList& paths, QPoint pos)
{
    const std::unique_ptr<QMimeData> data(FilesData(paths));
    DropData(f, data.get(), pos);
}

// The bytes of a small picture in a format ("png", "jpeg", "bmp", "gif",
// "ico"), or something else: "text", "empty", "cut jpeg" (its signature
// and no more).
QByteArray Content(const QString& kind)
{
    if (kind == u"text")
        return "front cover, final version\n";
    if (kind == u"empty")
        return {};
    // Four bytes only: the start looks like JPEG while nothing can be decoded.
    if (kind == u"cut jpeg")
        return QByteArray("\xFF\xD8\xFF\xE0", 4);
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // GIF goes through the program's own encoder; the other kinds through QImage::save with the
    // kind as the format name.
    if (kind == u"gif")
        EncodeGif(image, buffer);
    else
        image.save(&buffer, kind.toLatin1().constData());
    return bytes;
}

// How a face reaches the window.
enum class Way { Dialog, CommandLine, Drop };
const char* NameOf(Way way)
{
    // Names the way in the failure messages of the loop that tries all three.
    return way == Way::Dialog ? "dialog" : way == Way::CommandLine ? "command line" : "drop";
}

} // namespace

class FacesInTest : public QObject {
    Q_OBJECT
private slots:
    void commandLineArguments_data();
    void commandLineArguments();
    void startsWithFaces_data();
    void startsWithFaces();
    void dropsSetFaces_data();
    void dropsSetFaces();
    void dragsTheWindowRefuses_data();
    void dragsTheWindowRefuses();
    void dropsReachTheWindowThroughItsControls();
    void twoDroppedFilesGoByShape_data();
    void twoDroppedFilesGoByShape();
    void contentDecidesTheFormat_data();
    void contentDecidesTheFormat();
    void namesThatAreNotUtf8();

private:
    FaceFiles m_files;
};

void FacesInTest::commandLineArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    // Relative arguments are expected back resolved against the current folder; absolute ones come
    // back unchanged.
    const QString here = QDir::currentPath() + QLatin1Char('/');
    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("front") << QStringList{"front.png"} << QStringList{here + "front.png"};
    QTest::newRow("spine and front") << QStringList{"a/spine.png", "/abs/front.gif"}
                                     << QStringList{here + "a/spine.png", "/abs/front.gif"};
    // Only the first two files are kept, spine then front.
    QTest::newRow("a third is left out") << QStringList{"1.png", "2.png", "3.png"}
                                         << QStringList{here + "1.png", here + "2.png"};
    QTest::newRow("options are not files") << QStringList{"--fast", "front.png"} << QStringList{here + "front.png"};
    // After "--" even names starting with a dash are files.
    QTest::newRow("after -- all are files") << QStringList{"--", "-odd.png"} << QStringList{here + "-odd.png"};
    QTest::newRow("a lone dash is a file name") << QStringList{"-"} << QStringList{here + "-"};
    // Byte 0xE9 alone is not valid UTF-8; the expected path keeps that byte as it is.
    const QString latin1 = FileNameFromBytes("caf\xE9.png");
    QTest::newRow("a name that is not UTF-8 keeps its bytes") << QStringList{latin1} << QStringList{here + latin1};
}

void FacesInTest::commandLineArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QCOMPARE(StartupFaceFiles(arguments), files);
}

void FacesInTest::startsWithFaces_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QSize>("box");
    // 164 by 290 is the size the renderer reports for these faces; 0 by 0 means nothing was
    // rendered.
    const QSize none(0, 0), box(164, 290);
    QTest::newRow("spine and front") << QStringList{"spine.png", "front.png"} << true << true << QStringList() << box;
    QTest::newRow("front only") << QStringList{"front.png"} << false << true << QStringList{kNoImages} << none;
    // The refused spine leaves only the front set, so the request for images follows the refusal.
    QTest::newRow("refused spine") << QStringList{"broken.png", "front.png"} << false << true
                                   << QStringList{kRefused, kNoImages} << none;
    QTest::newRow("unreadable front") << QStringList{"spine.png", "damaged.png"} << true << true
                                      << QStringList{"Can't load the right image!"} << box;
    // A path that does not exist is still taken as the spine; it fails only when loaded.
    QTest::newRow("missing spine") << QStringList{"gone.png", "front.png"} << true << true
                                   << QStringList{"Can't load the left image!"} << box;
}

void FacesInTest::startsWithFaces()
{
    QFETCH(QStringList, names);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(QStringList, messages);
    QFETCH(QSize, box);
    // Paths given to the fixture arrive as the program's command-line files.
    AppFixture f(m_files.Paths(names));
    QVERIFY(f.started);
    // Waits until the frame's reported view size matches the preview widget's size.
    QTRY_COMPARE(f.Frame().ViewSize(), f.Frame().View()->size());
    QCoreApplication::processEvents();
    f.Frame().WaitForIdle();
    QCOMPARE(f.seam.messages, messages);
    // The missing spine and the damaged front are set but show no thumbnail, so those rows expect
    // none.
    QCOMPARE(HasThumbnail(f, id::kLeftThumb), left && !names.first().startsWith(u"gone"));
    QCOMPARE(HasThumbnail(f, id::kRightThumb), right && !names.last().startsWith(u"damaged"));
    QCOMPARE(f.Frame().Renderer().GetSize(), box);
    if (messages.isEmpty()) // the box is drawn: the front edge is the front's colour
        QCOMPARE(QColor(f.Frame().Renderer().Canvas().Image().pixel(f.Frame().Renderer().Layout().xF + 1,
                                                                    f.Frame().Renderer().Layout().cY + 100)),
                 QColor(Qt::darkRed));
}

void FacesInTest::dropsSetFaces_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("spine on its thumbnail") << QStringList{"spine.png"} << "left" << true << false << QStringList();
    QTest::newRow("front on its thumbnail") << QStringList{"front.png"} << "right" << false << true << QStringList();
    QTest::newRow("one file on the preview") << QStringList{"front.png"} << "view" << false << true << QStringList();
    QTest::newRow("one file on a number") << QStringList{"front.png"} << "edit" << false << true << QStringList();
    QTest::newRow("two files on the preview") << QStringList{"spine.png", "front.png"} << "view" << true << true
                                              << QStringList();
    QTest::newRow("refused content") << QStringList{"broken.png"} << "left" << false << false << QStringList{kRefused};
    QTest::newRow("refused one of two") << QStringList{"broken.png", "front.png"} << "view" << false << true
                                        << QStringList{kRefused};
}

void FacesInTest::dropsSetFaces()
{
    QFETCH(QStringList, names);
    QFETCH(QString, where);
    QFETCH(bool, left);
    QFETCH(bool, right);
    QFETCH(QStringList, messages);
    AppFixture f;
    f.seam.messages.clear();
    const QPoint pos = PointOn(f, where);
    // A drop is only made after its drag was accepted, as a real drag would deliver it.
    QVERIFY(DragAccepted(f, m_files.Paths(names), pos));
    Drop(f, m_files.Paths(names), pos);
    QCOMPARE(f.seam.messages, messages);
    QCOMPARE(HasThumbnail(f, id::kLeftThumb), left);
    QCOMPARE(HasThumbnail(f, id::kRightThumb), right);
    // The box is rendered only once both faces are set.
    QCOMPARE(f.Frame().Renderer().GetSize(), left && right ? QSize(164, 290) : QSize(0, 0));
    // Rows that set a face end here; the rest check that a refused drop can be followed by an
    // ordinary set.
    if (left || right)
        return;
    // The other face arrives the usual way; the refused drop left nothing behind.
    f.seam.fileAnswers = {m_files.Path(QStringLiteral("front.png"))};
    // Asks the dialog, which answers with front.png.
    f.Frame().Panel().Button(id::kSetRight)->click();
    // The message list keeps its length: setting the front afterwards shows nothing new.
    QVERIFY(f.seam.messages.size() == messages.size());
}

// Two files dropped together: the narrower picture is the spine, whatever
// order the drag carries them in; pictures of one shape keep their order.
void FacesInTest::twoDroppedFilesGoByShape_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("spine");
    QTest::addColumn<QString>("front");
    QTest::newRow("spine first") << QStringList{"narrow.png", "wide.png"} << "narrow.png" << "wide.png";
    QTest::newRow("front first") << QStringList{"wide.png", "narrow.png"} << "narrow.png" << "wide.png";
    QTest::newRow("same shape") << QStringList{"front.png", "spine.png"} << "front.png" << "spine.png";
    // The readable file becomes the spine and the refused one sets nothing, as the checks below
    // expect.
    QTest::newRow("one not an image") << QStringList{"wide.png", "broken.png"} << "" << "broken.png";
}

void FacesInTest::twoDroppedFilesGoByShape()
{
    QFETCH(QStringList, names);
    QFETCH(QString, spine);
    QFETCH(QString, front);
    AppFixture f;
    QVERIFY(DragAccepted(f, m_files.Paths(names), PointOn(f, QStringLiteral("view"))));
    Drop(f, m_files.Paths(names), PointOn(f, QStringLiteral("view")));
    // Only the refused row names broken.png as its front.
    const bool refused = front == u"broken.png";
    QCOMPARE(f.Frame().Renderer().LeftImagePath(), refused ? m_files.Path(QStringLiteral("wide.png"))
                                                            : m_files.Path(spine));
    QCOMPARE(f.Frame().Renderer().RightImagePath(), refused ? QString() : m_files.Path(front));
    // One file on a thumbnail still goes to that face, whatever its shape.
    QVERIFY(DragAccepted(f, {m_files.Path(QStringLiteral("wide.png"))}, PointOn(f, QStringLiteral("left"))));
    Drop(f, {m_files.Path(QStringLiteral("wide.png"))}, PointOn(f, QStringLiteral("left")));
    QCOMPARE(f.Frame().Renderer().LeftImagePath(), m_files.Path(QStringLiteral("wide.png")));
}

void FacesInTest::dragsTheWindowRefuses_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("where");
    // A thumbnail takes one file only.
    QTest::newRow("two files on a thumbnail") << QStringList{"/tmp/a.png", "/tmp/b.png"} << "right";
    QTest::newRow("three files") << QStringList{"/tmp/a.png", "/tmp/b.png", "/tmp/c.png"} << "view";
    // A web address is not a local file.
    QTest::newRow("a web address") << QStringList{"http://example.test/a.png"} << "view";
    QTest::newRow("nothing") << QStringList() << "view";
}

void FacesInTest::dragsTheWindowRefuses()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, where);
    AppFixture f;
    f.seam.messages.clear();
    const QPoint pos = PointOn(f, where);
    // The drag itself must be refused.
    QVERIFY(!DragAccepted(f, paths, pos));
    // Dropping anyway must show no message and set no face.
    Drop(f, paths, pos);
    QCOMPARE(f.seam.messages, QStringList());
    QVERIFY(!HasThumbnail(f, id::kLeftThumb) && !HasThumbnail(f, id::kRightThumb));
}

void FacesInTest::dropsReachTheWindowThroughItsControls()
{
    // Qt hands a drag to the innermost widget that takes drops; none of
    // the window's own may stand in the way.
    AppFixture f;
    for (const QString where : {"left", "right", "view", "edit"}) {
        // The innermost widget under the control's centre.
        QWidget* w = f.Frame().childAt(PointOn(f, where));
        // Climbs to the first widget that takes drops, which must be the frame itself.
        while (w && !w->acceptDrops())
            w = w->parentWidget();
        QCOMPARE(w, static_cast<QWidget*>(&f.Frame()));
    }
}

void FacesInTest::contentDecidesTheFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("accepted");
    QTest::newRow(".jpeg") << "photo.jpeg" << "jpeg" << true;
    QTest::newRow(".jpe") << "photo.jpe" << "jpeg" << true;
    QTest::newRow(".jfif") << "photo.jfif" << "jpeg" << true;
    QTest::newRow(".JPG") << "PHOTO.JPG" << "jpeg" << true;
    QTest::newRow(".PNG") << "FRONT.PNG" << "png" << true;
    QTest::newRow(".Bmp") << "photo.Bmp" << "bmp" << true;
    QTest::newRow(".dib") << "photo.dib" << "bmp" << true;
    // A name with no extension is judged by its content alone.
    QTest::newRow("no dot") << "notabmp" << "bmp" << true;
    QTest::newRow(".gif") << "anim.gif" << "gif" << true;
    // The extension does not decide: JPEG data named .png is taken.
    QTest::newRow("JPEG named .png") << "front.png" << "jpeg" << true;
    QTest::newRow("no extension") << "front" << "png" << true;
    QTest::newRow("cut JPEG") << "cut.jpg" << "cut jpeg" << true; // refused by the render instead
    QTest::newRow("text named .png") << "front.png" << "text" << false;
    QTest::newRow("text") << "notes.txt" << "text" << false;
    QTest::newRow("empty .jpg") << "empty.jpg" << "empty" << false;
    // Icon data is refused, even under a PNG name.
    QTest::newRow("icon named .png") << "icon.png" << "ico" << false;
    QTest::newRow("icon") << "icon.ico" << "ico" << false;
}

// The same answer whichever way the file comes: the Open dialog, the
// command line or a drop.
void FacesInTest::contentDecidesTheFormat()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, accepted);
    // A folder of its own for each row, removed when the row ends.
    const QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Content(content));
    file.close();
    // A cut JPEG passes the format check but cannot be decoded, so it shows no thumbnail.
    const bool decodes = accepted && content != u"cut jpeg";
    for (const Way way : {Way::Dialog, Way::CommandLine, Way::Drop}) {
        // The command-line way names the file at start-up; the other two ways start empty.
        std::unique_ptr<AppFixture> f =
            way == Way::CommandLine ? std::make_unique<AppFixture>(QStringList{path}) : std::make_unique<AppFixture>();
        if (way == Way::Dialog) {
            f->seam.fileAnswers = {path}; // a refusal asks again, which is then cancelled
            f->Frame().Panel().Button(id::kSetRight)->click();
            QCOMPARE(static_cast<int>(f->seam.fileRequests.size()), accepted ? 1 : 2);
        } else if (way == Way::Drop) {
            const QPoint pos = PointOn(*f, QStringLiteral("right"));
            QVERIFY(DragAccepted(*f, {path}, pos)); // any file is taken on entry; the drop decides
            Drop(*f, {path}, pos);
        }
        QCoreApplication::processEvents();
        f->Frame().WaitForIdle();
        // The refusal message appears exactly when the content is not accepted, whichever way the
        // file came.
        QVERIFY2(f->seam.messages.contains(kRefused) == !accepted, NameOf(way));
        QVERIFY2(HasThumbnail(*f, id::kRightThumb) == decodes, NameOf(way));
    }
}

// A Latin-1 name, as old archives hold them, reaches the window by the
// command line and by a drop (its bytes percent-encoded one by one, as file
// managers send them) and is read by its bytes.
void FacesInTest::namesThatAreNotUtf8()
{
    QFile original(m_files.Path(QStringLiteral("front.png")));
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Bytes of the folder path with its trailing slash, to which the Latin-1 name is appended.
    const QByteArray folder = FileNameBytes(m_files.Path(QString()));
    const QByteArray name = folder + "caf\xE9.png";
    {
        // POSIX open takes the name's bytes as they are, with no conversion through QString.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray bytes = original.readAll();
        // The whole copy of front.png must be written.
        QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }
    // The QString the window is expected to report for these bytes.
    const QString front = FileNameFromBytes(name);
    {
        // This fixture ends with the scope, before the drop's own fixture is made.
        AppFixture f({m_files.Path(QStringLiteral("spine.png")), front});
        QVERIFY(f.started);
        QCoreApplication::processEvents();
        f.Frame().WaitForIdle();
        QCOMPARE(f.seam.messages, QStringList());
        QVERIFY(HasThumbnail(f, id::kRightThumb));
        // The command-line face is rendered like any other front.
        QCOMPARE(f.Frame().Renderer().GetSize(), QSize(164, 290));
    }
    AppFixture f;
    f.seam.messages.clear();
    QMimeData data;
    // Every byte but '/' is percent-encoded, 0xE9 becoming %E9, with the CRLF line end of a URI
    // list.
    data.setData(QStringLiteral("text/uri-list"), "file://" + name.toPercentEncoding("/") + "\r\n");
    // Decoded back to the same name before the window sees it.
    QCOMPARE(DroppedFiles(&data), QStringList{front});
    QVERIFY(DragDataAccepted(f, &data, PointOn(f, QStringLiteral("right"))));
    DropData(f, &data, PointOn(f, QStringLiteral("right")));
    QCOMPARE(f.seam.messages, QStringList());
    // The right face keeps exactly that name.
    QCOMPARE(f.Frame().Renderer().RightImagePath(), front);
    QVERIFY(HasThumbnail(f, id::kRightThumb));
    ::unlink(name.constData()); // Qt's temporary folder cannot remove what it cannot name
}

} // namespace pakuma

QTEST_MAIN(pakuma::FacesInTest)
#include "faces_in_test.moc"
