#pragma once

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace pakuma::test {

// Where the style draws one part of a slider, in the slider's coordinates,
// so that tests press where a user would.
inline QRect SliderPart(QSlider* slider, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.tickPosition = slider->tickPosition();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}

inline QPoint HandleCentre(QSlider* slider) { return SliderPart(slider, QStyle::SC_SliderHandle).center(); }

} // namespace pakuma::test
