#pragma once

#include <QByteArray>

#include <lcms2.h>

namespace pakuma::bench {

// A matrix profile with Adobe RGB's primaries and a 2.2 gamma: far enough
// from sRGB that a face tagged with it must be turned.
inline QByteArray WideGamutProfile()
{
    const cmsCIExyY white{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return bytes;
}

// The JPEG with the profile as one APP2 marker after its start of image.
inline QByteArray TaggedJpeg(const QByteArray& jpeg, const QByteArray& profile)
{
    const QByteArray payload = QByteArray("ICC_PROFILE", 12) + char(1) + char(1) + profile;
    const auto length = static_cast<quint16>(payload.size() + 2);
    const QByteArray marker = QByteArray("\xFF\xE2", 2) + char(length >> 8) + char(length & 0xFF);
    return jpeg.left(2) + marker + payload + jpeg.mid(2);
}

} // namespace pakuma::bench
