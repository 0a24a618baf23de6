/*
 * Checks how a decode reduction is chosen and how ReducedCopies caches reduced decodes. The
 * parameterised cases pin down ReductionFor alone. The other tests drive ReducedCopies through a
 * fake decoder that counts its calls and returns a distinct solid image each time. Reuse therefore
 * shows as an unchanged call count or an equal cache key, and a new decode as a higher count.
 */
#include "app/faces/reduced_copies.h"

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace pakuma {
namespace {

struct ReductionCase {
    const char* name;
    QSize size, least;
    int reduction;
};

class ReductionFor : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReductionFor, KeepsAtLeastTheLeastSizeWithSidesRoundedUp)
{
    const ReductionCase& c = GetParam();
    EXPECT_EQ(pakuma::ReductionFor(c.size, c.least), c.reduction);
}

// The cases expect the largest of 1, 2, 4 and 8 whose rounded-up sides still reach the least size.
// For example, 9 / 4 rounds up to 3, which meets 3, while 9 / 8 gives only 2. Against a width of
// 1000, 6000 / 8 = 750 falls short, so the answer is 4. An empty least size, or one larger than
// the image, gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, ReductionFor,
                         ::testing::Values(ReductionCase{"eighth", {6000, 9000}, {480, 800}, 8},
                                           ReductionCase{"width_decides", {6000, 9000}, {1000, 800}, 4},
                                           ReductionCase{"height_decides", {6000, 9000}, {100, 4000}, 2},
                                           ReductionCase{"rounded_up", {9, 9}, {3, 3}, 4},
                                           ReductionCase{"one_pixel", {1, 1}, {1, 1}, 8},
                                           ReductionCase{"just_too_small", {100, 100}, {101, 1}, 1},
                                           ReductionCase{"no_least_size", {6000, 9000}, {}, 1}),
                         [](const auto& row) { return std::string(row.param.name); });

Image Solid(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return Image(image);
}

// A decoder that gives each decode a colour of its own and records what it
// was asked for; files named *.jpg decode reduced.
struct FakeFiles {
    std::vector<QSize> asked;
    bool failing = false;
    // Records the size asked for and, unless failing, returns a solid image of exactly that size
    // whose red level is the call count. This makes every decode a distinct image. Only paths
    // ending in .jpg count as decodable reduced.
    ReducedCopies copies{[this](const QString&, QSize least) {
                             asked.push_back(least);
                             return failing ? Image() : Solid(least, qRgb(static_cast<int>(asked.size()), 0, 0));
                         },
                         [](const QString& path) { return path.endsWith(QStringLiteral(".jpg")); }};
};

TEST(ReducedCopies, AJpegFaceIsDecodedReducedOncePerImageAndReduction)
{
    FakeFiles files;
    const Image full = Solid({800, 800}, qRgb(9, 9, 9));
    // 800 / 8 = 100 still reaches 100 x 100, so the decoder is asked for the eighth size.
    const Image first = files.copies.Get(QStringLiteral("a.jpg"), full, {100, 100});
    EXPECT_EQ(first.Width(), 100);
    EXPECT_EQ(files.asked, std::vector<QSize>{QSize(100, 100)});
    // Another face shape at the same reduction finds the same image.
    const Image again = files.copies.Get(QStringLiteral("a.jpg"), full, {90, 95});
    EXPECT_EQ(again.ToQImage().cacheKey(), first.ToQImage().cacheKey());
    EXPECT_EQ(files.asked.size(), 1u);
    // Another reduction, or another full decode of the file, decodes again.
    files.copies.Get(QStringLiteral("a.jpg"), full, {300, 300});
    files.copies.Get(QStringLiteral("a.jpg"), Solid({800, 800}, qRgb(9, 9, 9)), {300, 300});
    EXPECT_EQ(files.asked.size(), 3u);
}

TEST(ReducedCopies, OtherFormatsExactModeAndFullSizeFacesUseTheFullDecode)
{
    FakeFiles files;
    const Image full = Solid({800, 800}, qRgb(9, 9, 9));
    const qint64 key = full.ToQImage().cacheKey();
    EXPECT_EQ(files.copies.Get(QStringLiteral("a.png"), full, {100, 100}).ToQImage().cacheKey(), key);
    EXPECT_EQ(files.copies.Get(QStringLiteral("a.jpg"), full, {}).ToQImage().cacheKey(), key);
    // 800 / 2 = 400 misses 401, so the reduction is 1 and the full decode is served as it is.
    EXPECT_EQ(files.copies.Get(QStringLiteral("a.jpg"), full, {401, 100}).ToQImage().cacheKey(), key);
    // An empty full image stays empty without reaching the decoder.
    EXPECT_TRUE(files.copies.Get(QStringLiteral("a.jpg"), Image(), {100, 100}).IsEmpty());
    EXPECT_TRUE(files.asked.empty());
}

TEST(ReducedCopies, AFailedReducedDecodeServesTheFullOneAndIsTriedAgain)
{
    FakeFiles files;
    files.failing = true;
    const Image full = Solid({800, 800}, qRgb(9, 9, 9));
    // A failed reduced decode falls back to the full image and caches nothing, so the next call
    // decodes again.
    EXPECT_EQ(files.copies.Get(QStringLiteral("a.jpg"), full, {100, 100}).Width(), 800);
    files.failing = false;
    EXPECT_EQ(files.copies.Get(QStringLiteral("a.jpg"), full, {100, 100}).Width(), 100);
    EXPECT_EQ(files.asked.size(), 2u);
}

TEST(ReducedCopies, KeepsTheTwoFacesLastUsed)
{
    FakeFiles files;
    const Image faces[3] = {Solid({800, 800}, 1), Solid({800, 800}, 2), Solid({800, 800}, 3)};
    for (const Image& face : {faces[0], faces[1], faces[0], faces[2], faces[0]})
        files.copies.Get(QStringLiteral("f.jpg"), face, {100, 100});
    // The decodes go: faces 0, then 1, a hit on 0, then 2, which pushes out 1, and a hit on 0.
    EXPECT_EQ(files.asked.size(), 3u); // faces[0] stayed, used more lately than faces[1]
    files.copies.Get(QStringLiteral("f.jpg"), faces[1], {100, 100});
    EXPECT_EQ(files.asked.size(), 4u);
}

} // namespace
} // namespace pakuma
