// A large tagged face is turned into sRGB while it is decoded, on a second
// thread: the pixels must be those of turning the whole decoded picture at
// once, with or without a second thread, and a damaged file must end the
// work without a hang.
#include "bench/photo_like.h"
#include "bench/tagged_jpeg.h"
#include "platform/codecs/face_colour.h"
#include "platform/codecs/image_loader.h"
#include "platform/codecs/turned_as_decoded.h"
#include "platform/pixels/work_aside.h"
#include "tests/file_fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace pakuma {
namespace {

using bench::TaggedJpeg;
using bench::WideGamutProfile;

struct Covers {
    QTemporaryDir dir;
    QString untagged = dir.filePath(QStringLiteral("untagged.jpg"));
    QString tagged = dir.filePath(QStringLiteral("tagged.jpg"));
    QByteArray profile = WideGamutProfile();
    QByteArray taggedBytes;

    Covers()
    {
        // Over the size at which a second thread turns rows, and not a
        // whole number of the rows turned at a time.
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "jpeg").write(bench::PhotoLike(1500, 1003));
        taggedBytes = TaggedJpeg(jpeg, profile);
        test::WriteBytes(untagged, jpeg.toStdString());
        test::WriteBytes(tagged, taggedBytes.toStdString());
    }
};

// The untagged pixels, turned whole on one thread.
QImage TurnedWhole(const Covers& covers)
{
    gRefuseThreadStarts = true;
    QImage picture = LoadImage(covers.untagged).ToQImage();
    FaceColour colour;
    colour.profile = covers.profile;
    const LoadProblem p = ConvertToSrgb(picture, colour);
    gRefuseThreadStarts = false;
    EXPECT_EQ(p, LoadProblem::None);
    return picture;
}

TEST(TurnedAsDecoded, SamePixelsAsTurningTheWholePicture)
{
    const Covers covers;
    const QImage expected = TurnedWhole(covers);
    ASSERT_FALSE(expected.isNull());
    ASSERT_NE(expected, LoadImage(covers.untagged).ToQImage()); // the profile changes the colours
    for (const bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "two threads" : "no second thread");
        gRefuseThreadStarts = !threads;
        const Image face = LoadImage(covers.tagged);
        gRefuseThreadStarts = false;
        ASSERT_FALSE(face.IsEmpty()) << LoadProblemText(face.Problem()).toStdString();
        EXPECT_EQ(face.ToQImage(), expected);
    }
}

// A decoder slower than the turning, pausing now and then: no row may be
// turned before it is whole, nor twice, nor left out.
class SlowDecoder final : public FaceDecoder {
public:
    explicit SlowDecoder(int failAt = -1)
        : m_failAt(failAt)
    {
    }
    LoadProblem ReadHeader() override { return LoadProblem::None; }
    QSize Size() const override { return {1100, 1000}; }
    QImage::Format PixelFormat() const override { return QImage::Format_RGB32; }
    std::uint64_t LeastBytes() const override { return 0; }
    LoadProblem ReadPixels(QImage* image) override
    {
        for (int y = 0; y < image->height(); ++y) {
            if (y == m_failAt)
                return LoadProblem::DamagedJpeg;
            auto* row = reinterpret_cast<QRgb*>(image->scanLine(y));
            for (int x = 0; x < image->width(); ++x)
                row[x] = qRgb(x % 256, y % 256, (x + y) % 256);
            RowsDone(y + 1);
            if (y % 50 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return LoadProblem::None;
    }

private:
    int m_failAt;
};

TEST(TurnedAsDecoded, RowsAreTurnedOnlyOnceWhole)
{
    FaceColour colour;
    colour.profile = WideGamutProfile();
    const auto step = SrgbStep::For(QImage::Format_RGB32, colour);
    ASSERT_TRUE(std::holds_alternative<SrgbStep>(step));
    SlowDecoder plain;
    QImage expected(plain.Size(), plain.PixelFormat());
    ASSERT_EQ(plain.ReadPixels(&expected), LoadProblem::None);
    ASSERT_EQ(ConvertToSrgb(expected, colour), LoadProblem::None);

    SlowDecoder slow;
    QImage picture(slow.Size(), slow.PixelFormat());
    ASSERT_EQ(DecodeTurned(slow, picture, std::get<SrgbStep>(step)), LoadProblem::None);
    EXPECT_EQ(picture, expected);

    SlowDecoder failing(700);
    QImage dropped(failing.Size(), failing.PixelFormat());
    EXPECT_EQ(DecodeTurned(failing, dropped, std::get<SrgbStep>(step)), LoadProblem::DamagedJpeg);
}

// Cut in its pixel data, the file is refused, whichever row the turning
// thread waits for.
TEST(TurnedAsDecoded, ACutFileIsRefusedWithoutAHang)
{
    const Covers covers;
    for (const double kept : {0.1, 0.5, 0.97}) {
        SCOPED_TRACE(kept);
        const QString cut = covers.dir.filePath(QStringLiteral("cut.jpg"));
        test::WriteBytes(cut, covers.taggedBytes.left(qsizetype(covers.taggedBytes.size() * kept)).toStdString());
        const Image face = LoadImage(cut);
        EXPECT_TRUE(face.IsEmpty());
        EXPECT_EQ(face.Problem(), LoadProblem::DamagedJpeg);
    }
}

} // namespace
} // namespace pakuma
