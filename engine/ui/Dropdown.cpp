/*
 * Keeps the chosen index valid for the current options and the caption label in step with it.
 * Changes of value go through Apply, except in ClearOptions, which resets the index silently.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Label.h"

#include <algorithm>

namespace engine::ui {

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        _options.push_back({text, nullptr});
    }
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<Option>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshCaption();
}

std::string Dropdown::GetCaption() const {
    return _options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)].Text;
}

void Dropdown::SetCaptionLabel(Label* label) {
    _captionLabel = label;
    RefreshCaption();
}

void Dropdown::Apply(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp must not get an upper bound of -1 below its lower bound of 0.
    value = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    const bool changed = value != _value;
    _value = value;
    RefreshCaption();
    // Raised last, so listeners already read the new value and caption.
    if (changed && notify) {
        _valueChanged.Raise(this, value);
    }
}

void Dropdown::RefreshCaption() {
    if (Label* label = _captionLabel.Get()) {
        label->SetText(GetCaption());
    }
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) {
        _expanded = !_expanded;
    }
}

void Dropdown::OnDisable() {
    _expanded = false;
    Selectable::OnDisable();
}

} // namespace engine::ui
