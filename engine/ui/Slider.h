#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between MinValue and MaxValue (0 and 1 by default), filled from left to right. The value is
// clamped to the range (and rounded to a whole number with WholeNumbers); ValueChanged carries the new
// value and is raised only when it changes, and not by SetValueWithoutNotify. Changing the range
// re-clamps the value, with notification. The optional fill rectangle's maximum X anchor follows the
// normalised value.
class Slider : public Selectable {
public:
    float GetMinValue() const { return _minValue; }
    void SetMinValue(float value);
    float GetMaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    float GetValue() const { return _value; }
    void SetValue(float value) { Apply(value, true); }
    void SetValueWithoutNotify(float value) { Apply(value, false); }
    // 0 at MinValue, 1 at MaxValue (0 for an empty range).
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);
    Event<float, Slider>& ValueChanged() { return _valueChanged; }

    RectTransform* GetFillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);

private:
    void Apply(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateFill();

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    scene::Handle<RectTransform> _fillRect;
    Event<float, Slider> _valueChanged;
};

} // namespace engine::ui
