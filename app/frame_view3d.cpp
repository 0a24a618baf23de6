// The 3D View's dock: the box seen by a camera in place of the classic
// corner-on view, its switch and sliders, and the top face's picture.
#include "app/frame_controls.h"
#include "app/main_frame.h"
#include "app/view3d_panel.h"
#include "presets/preset_name.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QPushButton>

namespace pakuma {
namespace {

// The settings that shape the classic box and mean nothing to a camera: the
// far-edge percentages and the face widths. The total height stays, as
// the height of the nearest vertical edge.
bool ShapesClassicBox(const BoxSetting& setting)
{
    return setting.group == SettingGroup::Box && setting.number != &BoxParams::totalHeight;
}

} // namespace

void CMainFrame::CreateView3DPanel()
{
    m_view3dPanel = new View3DPanel;
    m_view3dDock = new QDockWidget(this);
    m_view3dDock->setObjectName(QStringLiteral("view3dPanel"));
    m_view3dDock->setWindowTitle(QCoreApplication::translate("Window", "3D View"));
    m_view3dDock->setWidget(m_view3dPanel);
    m_view3dDock->setTitleBarWidget(new QWidget(m_view3dDock)); // as the settings panel
    m_view3dDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_view3dDock->setAllowedAreas(Qt::LeftDockWidgetArea);
    // Below the settings panel, whose controls stay where they are: the
    // panel's dock keeps the panel's whole height.
    m_wndDlgBar->setMinimumHeight(m_panel->height());
    addDockWidget(Qt::LeftDockWidgetArea, m_view3dDock, Qt::Vertical);
    m_view3dPanel->Show(m_view3d);
    connect(m_view3dPanel->Switch(), &QCheckBox::clicked, this, &CMainFrame::OnView3DSwitch);
    for (int i = 0; i < kView3DSliderCount; ++i) {
        const auto slider = static_cast<View3DSliderId>(i);
        CTrackbar* trackbar = m_view3dPanel->Trackbar(slider);
        connect(trackbar, &CTrackbar::released, this, [this, slider] { OnView3DSliderReleased(slider); });
        connect(trackbar, &CTrackbar::sliderMoved, this,
                [this, slider](int position) { OnView3DSliderDragged(slider, position); });
    }
    connect(m_view3dPanel->SetTopButton(), &QPushButton::clicked, this, &CMainFrame::OnSetTopImage);
}

// The camera's settings as the renderer takes them, with the top's picture.
View3DSettings CMainFrame::View3DWithTop(View3DSettings settings) const
{
    settings.topImage = m_faces.Top();
    return settings;
}

void CMainFrame::PushView3D(const View3DSettings& settings)
{
    std::optional<View3DSettings> view;
    if (m_view3dOn)
        view = View3DWithTop(settings);
    m_delivery.Apply([view](CBoxRenderer& r) { r.SetView3D(view); });
}

void CMainFrame::OnView3DSwitch()
{
    m_view3dOn = m_view3dPanel->Switch()->isChecked();
    EnableClassicShapeSliders(!m_view3dOn);
    // The top's picture is read only for the 3D view.
    PushImagePaths();
    RenderBox(false, false, false, false, true);
}

void CMainFrame::EnableClassicShapeSliders(bool enable)
{
    for (const BoxSetting& setting : kBoxSettings)
        if (ShapesClassicBox(setting))
            m_panel->Trackbar(setting.control)->setEnabled(enable);
}

void CMainFrame::OnView3DSliderReleased(View3DSliderId slider)
{
    const View3DSlider& row = kView3DSliders.at(slider);
    const int position = m_view3dPanel->Trackbar(slider)->value();
    if (position == row.Position(m_view3d))
        return;
    row.Take(m_view3d, position);
    PushView3D(m_view3d);
    if (m_view3dOn)
        RenderBox(false, false, false, false, true);
}

// As the panel's sliders: the picture follows the thumb at the pace renders
// allow, from the faces the cache holds; the setting waits for the release.
void CMainFrame::OnView3DSliderDragged(View3DSliderId slider, int position)
{
    if (!m_view3dOn || !LivePreviewFollows())
        return;
    View3DSettings dragged = m_view3d;
    kView3DSliders.at(slider).Take(dragged, position);
    FollowDrag([this, dragged] { PushView3D(dragged); });
}

void CMainFrame::OnSetTopImage()
{
    const QString before = m_faces.Top();
    PickFaceImage(id::kTopThumb);
    if (m_faces.Top() == before && !m_faces.ThumbnailsQueued())
        return;
    PushImagePaths();
    // The top is optional: no faces yet means no picture and no message.
    if (m_view3dOn && m_faces.BothSet())
        RenderNow();
}

void CMainFrame::ViewToControls(const PresetView& view, const std::string& presetName)
{
    if (!view.problem.isEmpty())
        ShowMessage(QCoreApplication::translate("Window", "Can't show the preset \"%1\" in 3D!\n%2")
                        .arg(DisplayName(presetName), view.problem));
    m_view3dOn = view.view3d.has_value();
    if (view.view3d) {
        m_view3d = *view.view3d;
        TakeTopImage(view.view3d->topImage);
    }
    m_view3dPanel->Switch()->setChecked(m_view3dOn);
    m_view3dPanel->Show(m_view3d);
    EnableClassicShapeSliders(!m_view3dOn);
    PushImagePaths();
}

// A preset's top goes through the gate of a chosen one; one that is refused
// leaves the top unset, as it leaves the preset's box without it.
void CMainFrame::TakeTopImage(const QString& file)
{
    if (file == m_faces.Top())
        return;
    if (file.isEmpty() || !AcceptFaceFile(id::kTopThumb, file)) {
        m_faces.Path(id::kTopThumb).clear();
        ClearThumbnail(id::kTopThumb);
    }
}

} // namespace pakuma
