/*
 * Builds the 3D view panel. It holds a switch, then a row for each entry of kView3DSliders with a
 * label, a CTrackbar and a value label, and a last row for the top face's thumbnail and Set
 * button. Sizes come from dialog units in the panel's font. Each trackbar's valueChanged rewrites
 * its value label through the slider's ValueText. Show sets every trackbar from the settings and
 * writes the text itself as well, since setValue emits nothing when the position does not change.
 */
#include "app/view3d_panel.h"

#include "app/panel_layout.h"
#include "dialogs/dialog_units.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pakuma {
namespace {

// Wide and low, as a top face usually is.
constexpr QSize kTopThumbnailDu{63, 30};

QLabel* MakeThumbnail(QWidget* parent, const DialogUnits& du)
{
    auto* thumbnail = new QLabel(parent);
    thumbnail->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setFixedSize(du.Size(kTopThumbnailDu.width(), kTopThumbnailDu.height()));
    thumbnail->setAccessibleName(QCoreApplication::translate("View3DPanel", "Top picture"));
    thumbnail->setToolTip(QCoreApplication::translate("View3DPanel", "The top face's picture; without one the top carries on the front "
                                         "picture's top row"));
    return thumbnail;
}

} // namespace

QString View3DSlider::ValueText(int position) const
{
    // Positions are integers divided by stepsPerUnit; e.g. position 25 at 10 steps per unit with 1
    // decimal shows "2.5" followed by the suffix.
    return QString::number(static_cast<double>(position) / stepsPerUnit, 'f', decimals) + QString::fromUtf8(suffix);
}

View3DPanel::View3DPanel(QWidget* parent)
    : QWidget(parent)
{
    // In the settings panel's font and units, so that the two line up.
    const DialogUnits du(font());
    setFixedWidth(du.X(kPanelWidthDu));
    setAccessibleName(QCoreApplication::translate("View3DPanel", "3D View"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(du.X(5), du.Y(3), du.X(5), du.Y(3));
    column->setSpacing(du.Y(2));
    m_switch = new QCheckBox(QCoreApplication::translate("View3DPanel", "3D View"), this);
    m_switch->setObjectName(QStringLiteral("view3dSwitch"));
    m_switch->setToolTip(QCoreApplication::translate("View3DPanel", "Show the box as an object seen by a camera, turned and tilted, its top in "
                                        "sight; the far-edge percentages and face widths do not apply meanwhile"));
    column->addWidget(m_switch);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(du.Y(2));
    column->addLayout(grid);
    // Value labels get the width of the tilt slider's text at -30 plus two more digits, so the
    // column does not shift as values change.
    const QString widest = kView3DSliders[kTiltSlider].ValueText(-30) + QStringLiteral("00");
    for (int i = 0; i < kView3DSliderCount; ++i) {
        const View3DSlider& slider = kView3DSliders[static_cast<std::size_t>(i)];
        const QString name = QCoreApplication::translate("View3DPanel", slider.label);
        const QString tip = QCoreApplication::translate("View3DPanel", slider.tip);
        auto* label = new QLabel(name, this);
        auto* trackbar = new CTrackbar(this);
        trackbar->SetRange(slider.minimum, slider.maximum, slider.tickInterval);
        // Named from the untranslated label, so the object name is the same in every language.
        trackbar->setObjectName(QStringLiteral("view3d%1").arg(QLatin1String(slider.label)));
        trackbar->setAccessibleName(name);
        auto* value = new QLabel(this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(widest));
        // The value label shares its row's name, so assistive tools tie the number to its slider.
        value->setAccessibleName(name);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(trackbar), static_cast<QWidget*>(value)})
            w->setToolTip(tip);
        label->setBuddy(trackbar);
        connect(trackbar, &QSlider::valueChanged, value,
                [value, &slider](int position) { value->setText(slider.ValueText(position)); });
        grid->addWidget(label, i, 0);
        grid->addWidget(trackbar, i, 1);
        grid->addWidget(value, i, 2);
        // at() checks each index against the arrays' size.
        m_trackbars.at(static_cast<std::size_t>(i)) = trackbar;
        m_values.at(static_cast<std::size_t>(i)) = value;
    }
    auto* topLabel = new QLabel(QCoreApplication::translate("View3DPanel", "Top"), this);
    m_topThumbnail = MakeThumbnail(this, du);
    m_setTop = new QPushButton(QCoreApplication::translate("View3DPanel", "Set"), this);
    // As the faces' Set buttons, wider only for a longer word.
    const int textWidth = m_setTop->fontMetrics().horizontalAdvance(m_setTop->text().remove(QLatin1Char('&')));
    // At least 22 dialog units wide, or the text plus 4 units when that is wider; 12 units tall.
    m_setTop->setFixedSize(std::max(du.X(22), textWidth + du.X(4)), du.Y(12));
    m_setTop->setObjectName(QStringLiteral("view3dSetTop"));
    m_setTop->setAccessibleName(QCoreApplication::translate("View3DPanel", "Set top picture"));
    m_setTop->setToolTip(QCoreApplication::translate("View3DPanel", "Choose the picture for the box's top face"));
    topLabel->setBuddy(m_setTop);
    grid->addWidget(topLabel, kView3DSliderCount, 0);
    grid->addWidget(m_topThumbnail, kView3DSliderCount, 1, Qt::AlignLeft);
    grid->addWidget(m_setTop, kView3DSliderCount, 2, Qt::AlignRight | Qt::AlignBottom);
    column->addStretch();
}

void View3DPanel::Show(const View3DSettings& settings)
{
    for (std::size_t i = 0; i < m_trackbars.size(); ++i) {
        const View3DSlider& slider = kView3DSliders.at(i);
        m_trackbars.at(i)->setValue(slider.Position(settings));
        // Read back from the trackbar, so the text shows the position after the trackbar clamps it
        // to its range.
        m_values.at(i)->setText(slider.ValueText(m_trackbars.at(i)->value()));
    }
}

} // namespace pakuma
