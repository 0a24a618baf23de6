#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace pakuma {

inline const QString kMsgCantLoadTop = QStringLiteral(QT_TRANSLATE_NOOP("Messages", "Can't load the top image!"));

// A box's width, height and depth in any one unit.
struct BoxProportions {
    double width = 1;
    double height = 1;
    double depth = 1;

    friend bool operator==(const BoxProportions&, const BoxProportions&) = default;
};

// The box as an object seen by a camera, in place of the classic corner-on
// view: the camera looks at the box's centre from `distance` box heights
// away, turned `turn` degrees from the front toward the spine and raised
// `tilt` degrees above the box's mid height.
struct View3DSettings {
    static constexpr double kMinTurn = 0, kMaxTurn = 90;
    static constexpr double kMinTilt = -30, kMaxTilt = 60;
    static constexpr double kMinDistance = 1.5, kMaxDistance = 1000;
    // The longest side of a box may be this many times its shortest.
    static constexpr double kMaxAspect = 100;

    double turn = 30;
    double tilt = 15;
    double distance = 4;
    // Empty: the front picture's and the spine picture's own proportions.
    std::optional<BoxProportions> box;
    int shading = 0; // percent, 0 to 100
    // Empty: the top continues the front picture's top row.
    QString topImage;

    friend bool operator==(const View3DSettings&, const View3DSettings&) = default;
};

// One number of the camera and every place that knows it: the command
// line's option and batch column, the preset key and the refusal of a
// value out of range all go by `name`.
struct ViewSetting {
    const char* name;
    const char* help; // the command line's, its range and default added
    double minimum, maximum;
    bool whole; // takes whole numbers only
    double (*get)(const View3DSettings&);
    void (*set)(View3DSettings&, double);

    double Default() const { return get(View3DSettings{}); }
    // Why the value cannot be taken, naming the setting; nothing when it can.
    std::optional<QString> Problem(double value) const;
};

// Turn, tilt, distance and shading, in the order the help lists them.
extern const ViewSetting kViewSettings[4];

// Why these settings cannot be drawn, naming the setting; nothing when
// they can.
std::optional<QString> View3DProblem(const View3DSettings& settings);

// Why a box of these proportions cannot be drawn; nothing when it can.
std::optional<QString> ProportionsProblem(const BoxProportions& box);

// The proportions that stretch neither picture: height 1, the front as wide
// as its picture is for its height, the spine as deep.
BoxProportions PictureProportions(QSize front, QSize spine);

// "W:H:D" with positive numbers; nothing for anything else.
std::optional<BoxProportions> ParseBoxProportions(const QString& text);

} // namespace pakuma
