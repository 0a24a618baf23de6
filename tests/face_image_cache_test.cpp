#include "app/faces/cached_face_renderer.h"
#include "app/faces/face_image_cache.h"
#include "platform/codecs/image_loader.h"
#include "tests/fixtures.h"

#include <QDateTime>
#include <QFile>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>
#include <utility>

namespace pakuma {
namespace {

using test::SolidImage;

constexpr std::int64_t kSecond = 1'000'000'000;

// Files as the cache sees them: their stamps, a clock, and a decoder that
// gives each decode a colour of its own, so that a test sees which decode
// an image came from.
struct FakeDisk {
    FaceImageCache cache{[this](const QString& path) { return Decode(path); },
                         [this](const QString& path) { return Stamp(path); }, [this] { return now; }};
    std::map<QString, FileStamp> stamps;
    std::int64_t now = 1000 * kSecond;
    int decodes = 0;
    bool unreadable = false;
    std::function<void()> whileDecoding;

    Image Decode(const QString&)
    {
        const int decode = ++decodes; // another may decode meanwhile
        if (whileDecoding)
            whileDecoding();
        if (unreadable)
            return {};
        return Image(SolidImage(2, 2, QColor(decode, 0, 0)));
    }
    std::optional<FileStamp> Stamp(const QString& path) const
    {
        const auto it = stamps.find(path);
        return it == stamps.end() ? std::nullopt : std::optional(it->second);
    }
    // A file last changed well before the clock's time.
    void Add(const QString& path, std::uint64_t inode = 7)
    {
        stamps[path] = FileStamp{1, inode, 100, now - 10 * kSecond, now - 10 * kSecond};
    }
};

int DecodeOf(const Image& image) { return qRed(image.ToQImage().pixel(0, 0)); }

TEST(FaceImageCache, KeepsAnUnchangedFile)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.cache.SetFaces("a.jpg", "b.jpg");
    EXPECT_EQ(DecodeOf(disk.cache.Get("a.jpg")), 1);
    EXPECT_EQ(DecodeOf(disk.cache.Get("a.jpg")), 1);
    EXPECT_EQ(disk.decodes, 1);
    EXPECT_EQ(disk.cache.Decodes(), 1);
}

struct StampChange {
    const char* name;
    std::function<void(FileStamp&)> change;
};

class FaceImageCacheChange : public testing::TestWithParam<StampChange> {};

TEST_P(FaceImageCacheChange, DecodesTheFileAgain)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.cache.SetFaces("a.jpg", "b.jpg");
    disk.cache.Get("a.jpg");
    GetParam().change(disk.stamps["a.jpg"]);
    EXPECT_EQ(DecodeOf(disk.cache.Get("a.jpg")), 2);
    EXPECT_EQ(DecodeOf(disk.cache.Get("a.jpg")), 2); // and keeps the new decode
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, FaceImageCacheChange,
    testing::Values(StampChange{"size", [](FileStamp& s) { ++s.size; }},
                    StampChange{"modified_one_ns_later", [](FileStamp& s) { ++s.modifiedNs; }},
                    StampChange{"modified_earlier", [](FileStamp& s) { s.modifiedNs -= kSecond; }},
                    StampChange{"status_changed", [](FileStamp& s) { ++s.changedNs; }},
                    StampChange{"inode", [](FileStamp& s) { ++s.inode; }},
                    StampChange{"device", [](FileStamp& s) { ++s.device; }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FaceImageCache, ReadsAgainAFileThatIsGone)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.cache.SetFaces("a.jpg", "b.jpg");
    disk.cache.Get("a.jpg");
    disk.stamps.clear();
    disk.unreadable = true;
    EXPECT_TRUE(disk.cache.Get("a.jpg").IsEmpty());
    EXPECT_EQ(disk.cache.Held(), 0);
}

TEST(FaceImageCache, TriesAnUnreadableFileEachTime)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.unreadable = true;
    disk.cache.SetFaces("a.jpg", "b.jpg");
    EXPECT_TRUE(disk.cache.Get("a.jpg").IsEmpty());
    EXPECT_TRUE(disk.cache.Get("a.jpg").IsEmpty());
    EXPECT_EQ(disk.decodes, 2);
}

// A change within the same tick of a coarse file system clock leaves the
// times as they were, so a file read too soon after its last change is not
// trusted until a decode happens well after that change.
TEST(FaceImageCache, DoesNotTrustAFileReadRightAfterItChanged)
{
    for (const bool statusOnly : {false, true}) {
        FakeDisk disk;
        disk.Add("a.jpg");
        FileStamp& stamp = disk.stamps["a.jpg"];
        (statusOnly ? stamp.changedNs : stamp.modifiedNs) = disk.now - FaceImageCache::kRacyWindowNs;
        disk.cache.SetFaces("a.jpg", "b.jpg");
        disk.cache.Get("a.jpg");
        disk.cache.Get("a.jpg");
        EXPECT_EQ(disk.decodes, 2) << statusOnly;
        disk.now += 1; // the change now lies more than the window back
        disk.cache.Get("a.jpg");
        disk.cache.Get("a.jpg");
        EXPECT_EQ(disk.decodes, 3) << statusOnly;
    }
}

TEST(FaceImageCache, HoldsOnlyTheTwoFaces)
{
    FakeDisk disk;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        disk.Add(name);
    disk.cache.SetFaces("a.jpg", "b.jpg");
    disk.cache.Get("a.jpg");
    disk.cache.Get("b.jpg");
    disk.cache.Get("c.jpg"); // not a face: decoded, not kept
    EXPECT_EQ(disk.cache.Held(), 2);
    disk.cache.SetFaces("a.jpg", "c.jpg");
    EXPECT_EQ(disk.cache.Held(), 1);
    disk.cache.Get("c.jpg");
    disk.cache.Get("a.jpg");
    EXPECT_EQ(disk.cache.Held(), 2);
    EXPECT_EQ(disk.decodes, 4);
}

TEST(FaceImageCache, OneFileForBothFacesIsDecodedOnce)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.cache.SetFaces("a.jpg", "a.jpg");
    disk.cache.Get("a.jpg");
    disk.cache.Get("a.jpg");
    EXPECT_EQ(disk.decodes, 1);
    EXPECT_EQ(disk.cache.Held(), 1);
}

// While one caller decodes, a second asks for the same file from another
// thread: it waits for that decode rather than decoding again, also for a
// file too fresh to keep, unless the file was chosen again meanwhile.
void AskFromAnotherThreadWhileDecoding(FakeDisk& disk, bool chosenAgain, Image& other)
{
    std::thread second;
    bool asked = false;
    disk.whileDecoding = [&] {
        if (std::exchange(asked, true))
            return; // the second caller's own decode
        if (chosenAgain)
            disk.cache.Forget("a.jpg");
        second = std::thread([&] { other = disk.cache.Get("a.jpg"); });
        if (chosenAgain) {
            second.join(); // it decodes on its own
            return;
        }
        while (disk.cache.Waiting() == 0)
            std::this_thread::yield();
    };
    const Image first = disk.cache.Get("a.jpg");
    if (second.joinable())
        second.join();
    EXPECT_EQ(DecodeOf(first), 1);
}

TEST(FaceImageCache, ACallerAskingDuringADecodeSharesIt)
{
    FakeDisk disk;
    disk.stamps["a.jpg"] = FileStamp{1, 7, 100, disk.now, disk.now}; // too fresh to keep
    disk.cache.SetFaces("a.jpg", "b.jpg");
    Image other;
    AskFromAnotherThreadWhileDecoding(disk, false, other);
    EXPECT_EQ(DecodeOf(other), 1);
    EXPECT_EQ(disk.decodes, 1);
    EXPECT_EQ(disk.cache.Held(), 0);
    EXPECT_EQ(disk.cache.Waiting(), 0);
}

TEST(FaceImageCache, AFileChosenAgainDuringADecodeIsDecodedAnew)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.cache.SetFaces("a.jpg", "b.jpg");
    Image other;
    AskFromAnotherThreadWhileDecoding(disk, true, other);
    EXPECT_EQ(DecodeOf(other), 2);
    EXPECT_EQ(disk.decodes, 2);
}

TEST(FaceImageCache, AFileChosenAgainIsDecodedAgain)
{
    FakeDisk disk;
    disk.Add("a.jpg");
    disk.cache.SetFaces("a.jpg", "b.jpg");
    disk.cache.Get("a.jpg");
    disk.cache.Forget("a.jpg");
    EXPECT_EQ(DecodeOf(disk.cache.Get("a.jpg")), 2);
    // A decode that was under way when the file was chosen again is not kept.
    disk.whileDecoding = [&] { disk.cache.Forget("a.jpg"); };
    disk.cache.Forget("a.jpg");
    disk.cache.Get("a.jpg");
    disk.whileDecoding = nullptr;
    EXPECT_EQ(DecodeOf(disk.cache.Get("a.jpg")), 4);
}

// Real files, with a clock far ahead so that even a file written just now
// counts as settled; what changes is what the file system reports.
class FaceImageCacheOnDisk : public testing::Test {
protected:
    static std::int64_t Later() { return WallClockNs() + 3600 * kSecond; }

    // BMP files of one size for every colour, so that a rewrite keeps the size.
    QString Write(const QString& name, QColor colour) const
    {
        const QString path = dir.filePath(name);
        QImageWriter writer(path, "bmp");
        EXPECT_TRUE(writer.write(SolidImage(4, 4, colour)));
        return path;
    }
    static QColor ColourOf(const Image& image)
    {
        return image.IsEmpty() ? QColor() : QColor(image.ToQImage().pixel(0, 0));
    }

    QTemporaryDir dir;
    FaceImageCache cache{{}, {}, Later};
};

TEST_F(FaceImageCacheOnDisk, DecodesAnUnchangedFileOnce)
{
    const QString path = Write("a.bmp", Qt::red);
    cache.SetFaces(path, path);
    EXPECT_EQ(ColourOf(cache.Get(path)), QColor(Qt::red));
    EXPECT_EQ(ColourOf(cache.Get(path)), QColor(Qt::red));
    EXPECT_EQ(cache.Decodes(), 1);
}

struct DiskChange {
    const char* name;
    // Changes the file at path to a blue picture, or only touches it.
    std::function<void(const QString& path, const QString& blue)> change;
    bool blue;
};

void RestoreTime(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

class FaceImageCacheDiskChange : public FaceImageCacheOnDisk, public testing::WithParamInterface<DiskChange> {};

TEST_P(FaceImageCacheDiskChange, ShowsTheFileAsItIsNow)
{
    const QString path = Write("a.bmp", Qt::red);
    const QString blue = Write("blue.bmp", Qt::blue);
    cache.SetFaces(path, QString());
    ASSERT_EQ(ColourOf(cache.Get(path)), QColor(Qt::red));
    GetParam().change(path, blue);
    EXPECT_EQ(ColourOf(cache.Get(path)), GetParam().blue ? QColor(Qt::blue) : QColor(Qt::red));
    EXPECT_EQ(cache.Decodes(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, FaceImageCacheDiskChange,
    testing::Values(
        // Same size, same inode, modification time put back: the status change shows it.
        DiskChange{"rewritten_in_place",
                   [](const QString& path, const QString& blue) {
                       const QDateTime was = QFileInfo(path).lastModified();
                       QFile source(blue), target(path);
                       ASSERT_TRUE(source.open(QIODevice::ReadOnly) && target.open(QIODevice::ReadWrite));
                       ASSERT_EQ(target.write(source.readAll()), source.size());
                       target.close();
                       RestoreTime(path, was);
                   },
                   true},
        // Same size and time, another file under the name.
        DiskChange{"replaced_by_rename",
                   [](const QString& path, const QString& blue) {
                       RestoreTime(blue, QFileInfo(path).lastModified());
                       ASSERT_EQ(std::rename(QFile::encodeName(blue).constData(), QFile::encodeName(path).constData()),
                                 0);
                   },
                   true},
        DiskChange{"touched",
                   [](const QString& path, const QString&) {
                       RestoreTime(path, QFileInfo(path).lastModified().addSecs(1));
                   },
                   false},
        DiskChange{"grown",
                   [](const QString& path, const QString&) {
                       QFile file(path);
                       ASSERT_TRUE(file.open(QIODevice::Append));
                       file.write("x");
                   },
                   false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FaceImageCacheOnDisk, ReportsAFileRemovedSinceItWasKept)
{
    const QString path = Write("a.bmp", Qt::red);
    cache.SetFaces(path, QString());
    cache.Get(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(cache.Get(path).IsEmpty());
}

// The window's renderer draws from the cache: its pictures are those of a
// renderer that decodes at every render, also when they come from the cache.
TEST(CachedFaceRenderer, DrawsWhatDecodingDraws)
{
    test::RenderFixture plain;
    plain.Configure(BoxParams{}, 400, 380);
    plain.SetFaces(test::PhotoLikeImage(60, 300), test::PhotoLikeImage(240, 320));
    FaceImageCache faces({}, {}, [] { return WallClockNs() + 3600 * kSecond; });
    faces.SetFaces(plain.leftPath, plain.rightPath);
    CachedFaceRenderer cached(faces);
    ApplyParams(cached, BoxParams{});
    cached.SetSize(400, 380);
    cached.SetImagePaths(plain.leftPath, plain.rightPath);
    plain.RenderFromStart();
    for (int round = 0; round < 2; ++round) {
        cached.SeedNoise(1);
        cached.Render();
        EXPECT_EQ(cached.Canvas().Image(), plain.CanvasImage()) << round;
    }
    EXPECT_EQ(faces.Decodes(), 2);
}

// In smooth mode the window reads a JPEG face reduced, as a renderer that
// decodes at every render does, so that both draw the same picture; the
// full-size decodes are still made once.
TEST(CachedFaceRenderer, DrawsWhatDecodingDrawsInSmoothMode)
{
    const QTemporaryDir dir;
    const QString left = test::WriteImage(dir, QStringLiteral("left.jpg"), test::PhotoLikeImage(200, 3400));
    const QString right = test::WriteImage(dir, QStringLiteral("right.jpg"), test::PhotoLikeImage(2000, 3400));
    FaceImageCache faces({}, {}, [] { return WallClockNs() + 3600 * kSecond; });
    faces.SetFaces(left, right);
    CachedFaceRenderer cached(faces);
    CBoxRenderer plain;
    for (CBoxRenderer* r : {static_cast<CBoxRenderer*>(&cached), &plain}) {
        r->SetRenderOptions({.smooth = true});
        r->SetSize(400, 380);
        r->SetImagePaths(left, right);
    }
    BoxParams params;
    for (const std::int32_t height : {200, 201, 200}) {
        params.totalHeight = height;
        for (CBoxRenderer* r : {static_cast<CBoxRenderer*>(&cached), &plain}) {
            ApplyParams(*r, params);
            r->SeedNoise(1);
            r->Render();
        }
        ASSERT_EQ(cached.Canvas().Image(), plain.Canvas().Image()) << height;
    }
    EXPECT_EQ(faces.Decodes(), 2);
}

} // namespace
} // namespace pakuma
