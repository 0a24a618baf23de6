#pragma once

#include <QImage>

#include <optional>

namespace pakuma::test {

// What a pixel of a ray-cast picture holds: the mean colour of the rays
// that hit a face (over white for those that miss), the part of them that
// hit, and whether all hit the same face.
struct TruthPicture {
    QImage colour;   // over white
    QImage coverage; // grey: 255 * the part of the rays that missed
    QImage oneFace;  // white where every ray hit one and the same face
};

// A textured box seen by a pinhole camera, cast ray by ray with nearest
// texture lookups, samples x samples rays a pixel. Written from the
// description of the camera and the faces alone, sharing no code with the
// renderer, as the reference its pictures are measured against.
struct BoxScene {
    double turn = 30, tilt = 15, distance = 4;
    double width = 1, depth = 1; // in box heights
    QImage front, spine, top;    // top may be null: the front's top row carried back
    double totalHeight = 200;    // pixels of the nearest vertical edge
    QSize canvas{400, 400};
};

TruthPicture CastBox(const BoxScene& scene, int samples);

// The classic trapezoid of one face (vertical sides at x0 and x1, heights
// h0 and h1, centred on row centreY) taken as a flat picture seen in
// perspective, cast the same way onto a white canvas of the given size.
struct TrapezoidScene {
    double x0 = 0, x1 = 0, h0 = 0, h1 = 0, centreY = 0;
    QImage picture;
    QSize canvas;
};

TruthPicture CastTrapezoid(const TrapezoidScene& scene, int samples);

} // namespace pakuma::test
