#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine::ui {

// A choice among options. Value is the index of the chosen option, clamped to the options (0 when there
// are none); ValueChanged carries it and is raised only when it changes, and not by
// SetValueWithoutNotify. The caption label shows the chosen option's text ("" without options). A click
// opens or closes the list (IsExpanded); nothing is drawn.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct Option {
        std::string Text;
        SpriteHandle Image;
    };

    const std::vector<Option>& GetOptions() const { return _options; }
    // Removes every option and sets the value to 0, without notification.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<Option>& options);

    int GetValue() const { return _value; }
    void SetValue(int value) { Apply(value, true); }
    void SetValueWithoutNotify(int value) { Apply(value, false); }
    Event<int, Dropdown>& ValueChanged() { return _valueChanged; }
    // The chosen option's text, "" without options.
    std::string GetCaption() const;

    Label* GetCaptionLabel() const { return _captionLabel.Get(); }
    void SetCaptionLabel(Label* label);

    bool IsExpanded() const { return _expanded; }
    void Show() { _expanded = true; }
    void Hide() { _expanded = false; }

    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

private:
    void Apply(int value, bool notify);
    void RefreshCaption();

    std::vector<Option> _options;
    int _value = 0;
    bool _expanded = false;
    scene::Handle<Label> _captionLabel;
    Event<int, Dropdown> _valueChanged;
};

} // namespace engine::ui
