/*
 * Clamps the share to 0..1 and signals only real changes.
 */
#include "ui/Slider.h"

#include <algorithm>

void Slider::SetValue(qreal next) {
    next = std::clamp(next, 0.0, 1.0);
    if (value == next)
        return;
    value = next;
    emit valueChanged();
}
