// Colour management of faces through Little CMS: each picture is turned
// into sRGB in place, right after it is decoded, with the profile or the
// colour chunks its file carries.
#include "platform/codecs/face_colour.h"

#include "platform/pixels/split_work.h"
#include "platform/pixels/work_aside.h"

#include <QFile>

#include <lcms2.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace pakuma {
namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

constexpr bool kLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
// A 32-bit word 0xAARRGGBB as it lies in memory.
constexpr cmsUInt32Number kWord8 = kLittleEndian ? TYPE_BGRA_8 : TYPE_ARGB_8;
// A grey level repeated in the colour bytes of such a word: the first one read.
constexpr cmsUInt32Number kGreyWord8 = COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(1) | EXTRA_SH(3) |
                                       (kLittleEndian ? 0 : SWAPFIRST_SH(1));
constexpr cmsUInt32Number kGrey8 = TYPE_GRAY_8;
constexpr cmsUInt32Number kRgba16 = TYPE_RGBA_16;
constexpr cmsUInt32Number kCmyk8 = TYPE_CMYK_8;
constexpr cmsUInt32Number kInvertedCmyk8 = TYPE_CMYK_8_REV;
constexpr cmsUInt32Number kGreyRgba16 = COLORSPACE_SH(PT_GRAY) | CHANNELS_SH(1) | BYTES_SH(2) | EXTRA_SH(3);

// How Little CMS reads and writes the picture in place. The alpha of a
// word is skipped on both sides, so it stays as decoded.
struct Layout {
    cmsUInt32Number in = 0;
    cmsUInt32Number out = 0;
    cmsColorSpaceSignature space = cmsSigRgbData; // what the source profile must describe
};

std::optional<Layout> LayoutOf(QImage::Format format, StoredColours stored)
{
    const bool deep = format == QImage::Format_RGBX64 || format == QImage::Format_RGBA64;
    const bool words = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    if (format == QImage::Format_Grayscale8 && stored == StoredColours::Grey)
        return Layout{kGrey8, kGrey8, cmsSigGrayData};
    if (!deep && !words)
        return std::nullopt;
    switch (stored) {
    case StoredColours::Rgb:
        return deep ? Layout{kRgba16, kRgba16} : Layout{kWord8, kWord8};
    case StoredColours::Grey:
        return deep ? Layout{kGreyRgba16, kRgba16, cmsSigGrayData} : Layout{kGreyWord8, kWord8, cmsSigGrayData};
    case StoredColours::Cmyk:
    case StoredColours::InvertedCmyk:
        if (deep)
            return std::nullopt;
        return Layout{stored == StoredColours::Cmyk ? kCmyk8 : kInvertedCmyk8, kWord8, cmsSigCmykData};
    }
    return std::nullopt;
}

bool IsCmyk(StoredColours stored) { return stored == StoredColours::Cmyk || stored == StoredColours::InvertedCmyk; }

const QByteArray& DefaultCmykProfile()
{
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(PAKUMA_CMYK_PROFILE));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// The sRGB tone curve, for grey pictures that stay grey.
Profile SrgbGrey()
{
    const cmsFloat64Number params[] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, params);
    Profile grey(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    return grey;
}

bool Near(double a, double b, double within) { return std::abs(a - b) <= within; }

bool NearSrgb(const Chromaticities& c)
{
    const QPointF srgb[] = {{0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
    const QPointF given[] = {c.white, c.red, c.green, c.blue};
    for (int i = 0; i < 4; ++i)
        if (!Near(given[i].x(), srgb[i].x(), 0.01) || !Near(given[i].y(), srgb[i].y(), 0.01))
            return false;
    return true;
}

cmsCIExyY XyY(QPointF p) { return {p.x(), p.y(), 1.0}; }

// A profile for PNG's gamma and chromaticities; none where they describe
// sRGB as near as files write it (a gamma of 1/2.2), or describe nothing.
std::optional<Profile> FromChunks(const FaceColour& colour, cmsColorSpaceSignature space)
{
    const double gamma = colour.gamma > 0 ? colour.gamma : 1 / 2.2;
    const Chromaticities c = colour.chromaticities.value_or(
        Chromaticities{{0.3127, 0.3290}, {0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}});
    if (Near(gamma, 1 / 2.2, 0.005) && (space == cmsSigGrayData || NearSrgb(c)))
        return std::nullopt;
    cmsToneCurve* curve = cmsBuildGamma(nullptr, 1 / gamma);
    cmsToneCurve* curves[] = {curve, curve, curve};
    const cmsCIExyY white = XyY(c.white);
    const cmsCIExyYTRIPLE primaries{XyY(c.red), XyY(c.green), XyY(c.blue)};
    Profile made(space == cmsSigGrayData ? cmsCreateGrayProfile(&white, curve)
                                         : cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return made;
}

bool UsableClass(cmsProfileClassSignature c)
{
    return c == cmsSigInputClass || c == cmsSigDisplayClass || c == cmsSigOutputClass || c == cmsSigColorSpaceClass;
}

// Whether a word transform leaves every colour of a coarse lattice within
// a level of itself: then the source is sRGB in all but name, and the
// picture keeps its bytes.
bool KeepsColours(void* profile)
{
    const Profile srgb(cmsCreate_sRGBProfile());
    const Transform probe(cmsCreateTransform(profile, kWord8, srgb.get(), kWord8, INTENT_PERCEPTUAL, 0));
    if (!probe)
        return false;
    std::vector<QRgb> in;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17)
                in.push_back(qRgb(r, g, b));
    std::vector<QRgb> out(in.size());
    cmsDoTransform(probe.get(), in.data(), out.data(), static_cast<cmsUInt32Number>(in.size()));
    for (std::size_t i = 0; i < in.size(); ++i)
        if (std::abs(qRed(in[i]) - qRed(out[i])) > 1 || std::abs(qGreen(in[i]) - qGreen(out[i])) > 1 ||
            std::abs(qBlue(in[i]) - qBlue(out[i])) > 1)
            return false;
    return true;
}

// The source profile for the picture: its own, the default for CMYK, one
// made from PNG's chunks, or none when the picture is left as it is.
std::variant<std::monostate, Profile, LoadProblem> SourceProfile(const FaceColour& colour, const Layout& layout)
{
    if (colour.badProfile)
        return LoadProblem::BadProfile;
    if (!colour.profile.isEmpty()) {
        Profile own(cmsOpenProfileFromMem(colour.profile.constData(), static_cast<cmsUInt32Number>(colour.profile.size())));
        if (!own || cmsGetColorSpace(own.get()) != layout.space || !UsableClass(cmsGetDeviceClass(own.get())))
            return LoadProblem::BadProfile;
        return own;
    }
    if (layout.space == cmsSigCmykData) {
        const QByteArray& bytes = DefaultCmykProfile();
        Profile standard(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())));
        if (standard)
            return standard;
        return std::monostate{};
    }
    if (colour.srgb || (colour.gamma <= 0 && !colour.chromaticities))
        return std::monostate{};
    if (std::optional<Profile> made = FromChunks(colour, layout.space))
        return std::move(*made);
    return std::monostate{};
}

// Sets each word's alpha, where a conversion from four inks left the K there.
void Opaque(uchar* row, int width)
{
    auto* words = reinterpret_cast<QRgb*>(row);
    for (int x = 0; x < width; ++x)
        words[x] |= 0xFF000000u;
}

// CMYK with no profile to print it by: each ink taken away from white.
void InksAway(uchar* row, int width, bool inverted)
{
    auto* word = reinterpret_cast<QRgb*>(row);
    const uchar* ink = row;
    for (int x = 0; x < width; ++x, ink += 4) {
        const int c = inverted ? ink[0] : 255 - ink[0];
        const int m = inverted ? ink[1] : 255 - ink[1];
        const int yl = inverted ? ink[2] : 255 - ink[2];
        const int k = inverted ? ink[3] : 255 - ink[3];
        word[x] = qRgb(k * c / 255, k * m / 255, k * yl / 255);
    }
}

} // namespace

bool HasDefaultCmykProfile() { return !DefaultCmykProfile().isEmpty(); }

std::variant<SrgbStep, LoadProblem> SrgbStep::For(QImage::Format format, const FaceColour& colour)
{
    SrgbStep step;
    const std::optional<Layout> layout = LayoutOf(format, colour.stored);
    if (!layout) {
        if (colour.profile.isEmpty() && !colour.badProfile)
            return step;
        return LoadProblem::BadProfile;
    }
    auto source = SourceProfile(colour, *layout);
    if (const auto* problem = std::get_if<LoadProblem>(&source))
        return *problem;
    step.m_cmyk = IsCmyk(colour.stored);
    step.m_inverted = colour.stored == StoredColours::InvertedCmyk;
    if (std::holds_alternative<std::monostate>(source)) {
        step.m_inksAway = step.m_cmyk;
        return step;
    }
    void* profile = std::get<Profile>(source).get();
    if (layout->space == cmsSigRgbData && KeepsColours(profile))
        return step;
    const Profile target(layout->out == kGrey8 ? SrgbGrey().release() : cmsCreate_sRGBProfile());
    // Little CMS keeps no state between calls of a transform, so two
    // threads may share it.
    step.m_transform = std::shared_ptr<void>(
        cmsCreateTransform(profile, layout->in, target.get(), layout->out, INTENT_PERCEPTUAL, 0), [](void* t) {
            if (t)
                cmsDeleteTransform(t);
        });
    if (!step.m_transform)
        return LoadProblem::BadProfile;
    return step;
}

void SrgbStep::Rows(uchar* bits, qsizetype stride, int width, int first, int end) const
{
    if (!Changes())
        return;
    for (int y = first; y < end; ++y) {
        uchar* row = bits + y * stride;
        if (m_inksAway) {
            InksAway(row, width, m_inverted);
            continue;
        }
        cmsDoTransform(m_transform.get(), row, row, static_cast<cmsUInt32Number>(width));
        if (m_cmyk)
            Opaque(row, width);
    }
}

LoadProblem ConvertToSrgb(QImage& picture, const FaceColour& colour)
{
    auto made = SrgbStep::For(picture.format(), colour);
    if (const auto* problem = std::get_if<LoadProblem>(&made))
        return *problem;
    const SrgbStep& step = std::get<SrgbStep>(made);
    if (!step.Changes() || picture.isNull())
        return LoadProblem::None;
    uchar* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const int width = picture.width();
    const int height = picture.height();
    // Two threads for a large picture.
    if (std::int64_t{width} * height < kSharedWorkPixels || height < 2) {
        step.Rows(bits, stride, width, 0, height);
        return LoadProblem::None;
    }
    std::future<void> aside = StartAside([&] { step.Rows(bits, stride, width, 0, height / 2); });
    step.Rows(bits, stride, width, height / 2, height);
    aside.get();
    return LoadProblem::None;
}

} // namespace pakuma
