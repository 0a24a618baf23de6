// Picture quality of the two face modes. Writes two charts of its own, a
// photograph-like picture and a zone plate with lines of small text,
// renders each as the front face in the stair-step mode and in smooth mode,
// and compares the face with the area-sampled ground truth of the same
// column mapping: every face pixel the mean of the image rectangle that
// its column and row cover. Prints the mean absolute error over the
// pixels the front face fills, in percent of full scale. The last column
// loads the chart from a JPEG file as smooth mode loads faces, reduced while
// decoding, against the ground truth of the file decoded whole.
//
//   smooth_quality [--out FOLDER]   (FOLDER also receives the charts and renders)
#include "platform/codecs/image_loader.h"
#include "render/apply_params.h"
#include "render/smooth_face.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <vector>

namespace pakuma {
namespace {

constexpr int kChartW = 2400;
constexpr int kChartH = 3600;

// Soft colour fields, a few blurred shapes, and sensor grain.
QImage PhotoChart()
{
    QImage image(kChartW, kChartH, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < kChartH; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kChartW; ++x) {
            const double u = double(x) / kChartW, v = double(y) / kChartH;
            const double sky = 0.5 + 0.5 * std::sin(3.1 * u + 1.7 * v);
            const double hill = 1.0 / (1.0 + std::exp((v - 0.55 - 0.08 * std::sin(9.0 * u)) * 60.0));
            const double sun = std::exp(-(std::pow(u - 0.7, 2) + std::pow(v - 0.25, 2)) * 80.0);
            const double leaf = 0.5 + 0.5 * std::sin(140.0 * u + 12.0 * std::sin(40.0 * v)) * (1.0 - hill);
            const double grain = static_cast<double>(random.bounded(25)) - 12.0;
            const auto ch = [grain](double c) { return std::clamp(static_cast<int>(c + grain), 0, 255); };
            row[x] = qRgb(ch(60 + 120 * sky * hill + 150 * sun + 40 * leaf * (1 - hill)),
                          ch(80 + 100 * sky * hill + 110 * sun + 90 * leaf * (1 - hill)),
                          ch(90 + 150 * hill * sky + 30 * sun + 20 * leaf));
        }
    }
    return image;
}

// A zone plate (rings whose frequency rises to the Nyquist limit at the
// corners) on the top half, lines of text from large to tiny below.
QImage ZonePlateAndTextChart()
{
    QImage image(kChartW, kChartH, QImage::Format_RGB32);
    image.fill(Qt::white);
    const double cx = kChartW / 2.0, cy = kChartH / 4.0;
    // Phase k r^2 changes by pi per pixel at the corners: half a cycle.
    const double k = 3.14159265358979 / (2.0 * std::sqrt(cx * cx + cy * cy));
    for (int y = 0; y < kChartH / 2; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kChartW; ++x) {
            const double r2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            const int g = static_cast<int>(127.5 + 127.5 * std::cos(k * r2));
            row[x] = qRgb(g, g, g);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // Text set solid, line after line, shrinking down the page.
    int y = kChartH / 2;
    for (int size = 64; y < kChartH; size = std::max(8, size * 7 / 8)) {
        QFont font(QStringLiteral("Sans"));
        font.setPixelSize(size);
        painter.setFont(font);
        painter.drawText(QRect(0, y, kChartW, size * 2), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Pakuma box 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz "
                                        "the quick brown fox jumps over the lazy dog ")
                             .repeated(8));
        y += size * 9 / 8;
    }
    return image;
}

// Serves the chart as the front and a plain spine, without files; with a
// JPEG file, the front is read from it as the renderer asks.
class ChartRenderer : public CBoxRenderer {
public:
    ChartRenderer(const QImage& front, bool smooth, const QString& frontJpeg = {})
        : m_front(front)
        , m_frontJpeg(frontJpeg)
        , m_spine(SpineImage())
    {
        ApplyParams(*this, BoxParams{});
        SetImagePaths(QStringLiteral("spine"), QStringLiteral("front"));
        SetRenderOptions({.smooth = smooth});
        const BoxLayout l = Layout();
        SetSize(static_cast<int>(l.boxW), static_cast<int>(l.boxH));
    }

protected:
    Image LoadFaceImage(const QString& path, QSize leastSize) const override
    {
        if (path != QStringLiteral("front"))
            return m_spine;
        return m_frontJpeg.isEmpty() ? m_front : LoadImage(m_frontJpeg, {.leastSize = leastSize});
    }

private:
    static QImage SpineImage()
    {
        QImage spine(40, kChartH, QImage::Format_RGB32);
        spine.fill(QColor(40, 60, 120));
        return spine;
    }

    Image m_front;
    QString m_frontJpeg;
    Image m_spine;
};

// Integral of one channel over [0, X) x [0, Y) for fractional X and Y: the
// pixels are constant squares, so it is bilinear between whole corners.
class AreaIntegral {
public:
    AreaIntegral(const QImage& image, int shift)
        : m_w(image.width())
        , m_sums(static_cast<std::size_t>((image.width() + 1) * (image.height() + 1)), 0.0)
    {
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            double line = 0;
            for (int x = 0; x < m_w; ++x) {
                line += (row[x] >> shift) & 0xFF;
                At(x + 1, y + 1) = At(x + 1, y) + line;
            }
        }
    }

    double Mean(double x0, double x1, double y0, double y1) const
    {
        return (F(x1, y1) - F(x0, y1) - F(x1, y0) + F(x0, y0)) / ((x1 - x0) * (y1 - y0));
    }

private:
    double& At(int x, int y) { return m_sums[static_cast<std::size_t>(y) * (m_w + 1) + x]; }
    double Get(int x, int y) const { return m_sums[static_cast<std::size_t>(y) * (m_w + 1) + x]; }
    double F(double x, double y) const
    {
        const int ix = std::min(static_cast<int>(x), m_w - 1);
        const int iy = std::min(static_cast<int>(y), static_cast<int>(m_sums.size() / (m_w + 1)) - 2);
        const double tx = x - ix, ty = y - iy;
        return (1 - tx) * (1 - ty) * Get(ix, iy) + tx * (1 - ty) * Get(ix + 1, iy) + (1 - tx) * ty * Get(ix, iy + 1)
            + tx * ty * Get(ix + 1, iy + 1);
    }

    int m_w;
    std::vector<double> m_sums;
};

// Mean absolute error, percent of 255, over the pixels the front face fills.
double FrontFaceError(const QImage& chart, const QImage& canvas, const BoxLayout& l)
{
    const BoxParams p;
    const std::int64_t dR = (std::int64_t{p.totalHeight} - PercentOf(p.totalHeight, p.rightPercent)) / 2;
    const FaceShape face{l.xF, p.rightWidth, l.cY, p.totalHeight, dR, false};
    const AreaIntegral integrals[3] = {{chart, 16}, {chart, 8}, {chart, 0}};
    double sum = 0;
    long count = 0;
    for (std::int64_t k = 0; k < face.width; ++k) {
        const std::int64_t inset = face.Inset(k);
        const double h = static_cast<double>(face.height - 2 * inset);
        const double x0 = double(k) * chart.width() / double(face.width);
        const double x1 = double(k + 1) * chart.width() / double(face.width);
        for (std::int64_t r = inset; r < face.height - inset; ++r) {
            if (face.Coverage(k, r) < 1.0)
                continue; // an edge pixel, part background by design
            const double d = static_cast<double>(r - inset);
            const double y0 = d * chart.height() / h, y1 = (d + 1) * chart.height() / h;
            const QRgb got = canvas.pixel(static_cast<int>(face.firstX + k), static_cast<int>(face.top + r));
            const int shifts[3] = {16, 8, 0};
            for (int c = 0; c < 3; ++c)
                sum += std::abs(((got >> shifts[c]) & 0xFF) - integrals[c].Mean(x0, x1, y0, y1));
            count += 3;
        }
    }
    return 100.0 * sum / (255.0 * static_cast<double>(count));
}

// The two renders next to each other, each pixel shown as 2 x 2, so that a
// page shows the difference without the viewer's own scaling.
QImage SideBySide(const QImage& exact, const QImage& smooth)
{
    constexpr int kGap = 8;
    QImage both(exact.width() * 2 + kGap + smooth.width() * 2, std::max(exact.height(), smooth.height()) * 2,
                QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(QRect(0, 0, exact.width() * 2, exact.height() * 2), exact);
    painter.drawImage(QRect(exact.width() * 2 + kGap, 0, smooth.width() * 2, smooth.height() * 2), smooth);
    return both;
}

int Run(const QString& outFolder)
{
    struct Chart {
        const char* name;
        QImage image;
        double goal; // percent, for smooth mode
    };
    const Chart charts[] = {{"photograph", PhotoChart(), 0.5}, {"zone plate and text", ZonePlateAndTextChart(), 3.0}};
    std::printf("Front face %dx%d from a %dx%d chart; mean error against the area-sampled ground truth\n",
                BoxParams{}.rightWidth, BoxParams{}.totalHeight, kChartW, kChartH);
    std::printf("%-22s %10s %10s %13s %10s\n", "chart", "exact", "smooth", "smooth, JPEG", "goal");
    bool met = true;
    const QTemporaryDir scratch;
    for (const Chart& chart : charts) {
        double error[2] = {0, 0};
        QImage renders[2];
        for (bool smooth : {false, true}) {
            ChartRenderer renderer(chart.image, smooth);
            renderer.Render();
            renders[smooth] = renderer.Canvas().Image().copy();
            error[smooth] = FrontFaceError(chart.image, renders[smooth], renderer.Layout());
        }
        if (!outFolder.isEmpty()) {
            const QString stem = QDir(outFolder).filePath(QString::fromLatin1(chart.name).replace(u' ', u'-'));
            chart.image.save(stem + QStringLiteral("-chart.png"));
            renders[0].save(stem + QStringLiteral("-exact.png"));
            renders[1].save(stem + QStringLiteral("-smooth.png"));
            SideBySide(renders[0], renders[1]).save(stem + QStringLiteral("-side-by-side.png"));
        }
        const QString jpeg = scratch.filePath(QStringLiteral("chart.jpg"));
        QImageWriter writer(jpeg);
        writer.setQuality(95);
        writer.write(chart.image);
        const QImage decoded = LoadImage(jpeg).ToQImage();
        ChartRenderer fromJpeg(decoded, true, jpeg);
        fromJpeg.Render();
        const double jpegError = FrontFaceError(decoded, fromJpeg.Canvas().Image(), fromJpeg.Layout());
        std::printf("%-22s %9.2f%% %9.2f%% %12.2f%% %9.2f%%\n", chart.name, error[0], error[1], jpegError,
                    chart.goal);
        met = met && error[1] <= chart.goal && jpegError <= chart.goal;
    }
    std::printf(met ? "smooth mode meets both goals\n" : "smooth mode MISSES a goal\n");
    return met ? 0 : 1;
}

} // namespace
} // namespace pakuma

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Also write the charts and the renders there."),
                      QStringLiteral("FOLDER")});
    parser.process(app);
    return pakuma::Run(parser.value(QStringLiteral("out")));
}
