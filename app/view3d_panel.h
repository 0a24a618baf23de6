#pragma once

#include "app/trackbar.h"
#include "render/view3d/view3d_settings.h"

#include <QWidget>

#include <array>
#include <cmath>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pakuma {

// One slider of the 3D view: the camera's setting it moves, its range in
// slider steps (the window's own: a distance beyond 20 box heights looks
// flat and is left to presets and the command line), and how many steps
// make one unit of the setting.
struct View3DSlider {
    const ViewSetting* setting;
    const char* label;
    const char* tip;
    const char* suffix; // after the value shown beside the slider
    int minimum, maximum, tickInterval;
    int stepsPerUnit;
    int decimals; // of the value shown

    double Get(const View3DSettings& s) const { return setting->get(s); }
    int Position(const View3DSettings& s) const { return static_cast<int>(std::lround(Get(s) * stepsPerUnit)); }
    void Take(View3DSettings& s, int position) const { setting->set(s, static_cast<double>(position) / stepsPerUnit); }
    QString ValueText(int position) const;
};

enum View3DSliderId : int { kTurnSlider, kTiltSlider, kDistanceSlider, kShadingSlider };
inline constexpr int kView3DSliderCount = 4;

// In the order they are shown, which is also the tab order.
inline constexpr std::array<View3DSlider, kView3DSliderCount> kView3DSliders = {{
    {&kViewSettings[0], QT_TRANSLATE_NOOP("View3DPanel", "Turn"), QT_TRANSLATE_NOOP("View3DPanel", "Turn the box from its front face on (0°) to its spine face on (90°)"),
     "\u00B0", 0, 90, 15, 1, 0},
    {&kViewSettings[1], QT_TRANSLATE_NOOP("View3DPanel", "Tilt"), QT_TRANSLATE_NOOP("View3DPanel", "Raise the eye above the box's mid height (above 0° the top shows) or lower it"),
     "\u00B0", -30, 60, 15, 1, 0},
    {&kViewSettings[2], QT_TRANSLATE_NOOP("View3DPanel", "Distance"),
     QT_TRANSLATE_NOOP("View3DPanel", "How far the eye is from the box's centre, in box heights: nearer gives a steeper perspective"), "", 15, 200, 25,
     10, 1},
    {&kViewSettings[3], QT_TRANSLATE_NOOP("View3DPanel", "Shading"), QT_TRANSLATE_NOOP("View3DPanel", "How much a light from above, front left darkens or lightens the spine and the top"),
     " %", 0, 100, 20, 1, 0},
}};

// The "3D View" group: its switch, the camera's and the light's sliders
// each with the value it stands at, and the top face's thumbnail with its
// Set button.
class View3DPanel : public QWidget {
    Q_OBJECT
public:
    explicit View3DPanel(QWidget* parent = nullptr);

    QCheckBox* Switch() const { return m_switch; }
    CTrackbar* Trackbar(View3DSliderId slider) const { return m_trackbars.at(slider); }
    QLabel* Value(View3DSliderId slider) const { return m_values.at(slider); }
    QPushButton* SetTopButton() const { return m_setTop; }
    QLabel* TopThumbnail() const { return m_topThumbnail; }

    // Shows the settings without reporting them as the user's moves.
    void Show(const View3DSettings& settings);

private:
    QCheckBox* m_switch = nullptr;
    std::array<CTrackbar*, kView3DSliderCount> m_trackbars{};
    std::array<QLabel*, kView3DSliderCount> m_values{};
    QPushButton* m_setTop = nullptr;
    QLabel* m_topThumbnail = nullptr;
};

} // namespace pakuma
