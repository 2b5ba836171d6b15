/*
 * Keeps a value within its range and mirrors it in the fill rectangle's anchors. The setters for
 * value, range and rounding end in Apply, which stores the value, updates the fill and raises the
 * event last, so listeners see the finished state. The normalised value is worked out on demand.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetMinValue(float value) {
    _minValue = value;
    Apply(_value, true);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Apply(_value, true);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    Apply(_value, true);
}

float Slider::ClampValue(float value) const {
    // std::clamp needs its lower bound first, so a reversed range (10 to 0) is put in order here.
    const float low = std::min(_minValue, _maxValue);
    const float high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Apply(float value, bool notify) {
    value = ClampValue(value);
    const bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, because the range may have moved: 5 fills half of 0..10
    // but a quarter of 0..20.
    UpdateFill();
    if (changed && notify) {
        _valueChanged.Raise(this, value);
    }
}

float Slider::GetNormalizedValue() const {
    if (_maxValue == _minValue) {
        return 0;
    }
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateFill();
}

void Slider::UpdateFill() {
    if (RectTransform* fill = _fillRect.Get()) {
        fill->SetAnchors(glm::vec2(0.0f, fill->GetAnchorMin().y),
                         glm::vec2(GetNormalizedValue(), fill->GetAnchorMax().y));
    }
}

} // namespace engine::ui
