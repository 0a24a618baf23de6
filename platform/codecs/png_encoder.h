#pragma once

#include <QImage>
#include <QIODevice>

namespace pakuma {

// How hard the PNG writer compresses; every choice gives the same pixels.
// Box pictures are mostly flat white and smooth gradients: zlib's run
// encoding after a row filter finds nearly all there is to find, several
// times quicker than its default search. Default predicts each row from the
// one above, Fast each pixel from the one on its left (a little quicker, a
// few percent larger); Best tries every filter on every row at zlib's
// strongest level, as the old writer did at level 6; on every picture
// measured its files were no larger than the old writer's.
enum class PngCompression { Fast, Default, Best };

// The zlib level, strategy and row filters one choice stands for. Public
// so that the benchmark can weigh other mixes on the same writer.
struct PngTuning {
    int level;
    int strategy;
    int filters; // libpng's PNG_FILTER_* mask
};
PngTuning TuningOf(PngCompression compression);

// Writes the image as an 8-bit RGB PNG, or RGBA when its format has alpha,
// stating 96 dots per inch. False when the device or libpng failed.
bool EncodePng(const QImage& image, QIODevice& device, PngCompression compression = PngCompression::Default);
bool EncodePng(const QImage& image, QIODevice& device, const PngTuning& tuning);

} // namespace pakuma
