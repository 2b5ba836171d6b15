/*
 * Declares the scene component behind the tutorial tooltip, which is driven one step at a time and
 * reports back through two events, one for visibility and one for presses. It gets its two
 * providers by injection and reaches scene objects through handles. Two scoped connections tie it
 * to newly registered locations and to the button.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/Tutorial/TutorialTooltipLocationProvider.h"

namespace engine::ui {
// Forward declarations are enough here because the header only keeps handles to these types; code
// that calls into them needs their full headers.
class Button;
class Canvas;
class Label;
class RectTransform;
} // namespace engine::ui

namespace game {

class AutoSizeFromChildText;
class TutorialStepBase;
class TutorialTooltipViewProvider;

// The one tooltip box: the current step's text, placed at its location.
class TutorialTooltipView final : public engine::scene::Component {
public:
    // Handlers receive the sending view as a pointer first, then the arguments by const reference.
    template <class TArgs> using ViewEvent = engine::Event<TArgs, TutorialTooltipView>;

    engine::scene::Handle<engine::ui::Canvas> _canvas;
    engine::scene::Handle<engine::ui::RectTransform> _rectTransform;
    engine::scene::Handle<engine::ui::Label> _label;
    engine::scene::Handle<AutoSizeFromChildText> _autoSize;
    // Pressing it raises TooltipPressedEvent.
    engine::scene::Handle<engine::ui::Button> _button;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;

    // Places, shows and fills the box for the step (none: back to its resting place, hidden).
    void SetForTutorialStep(TutorialStepBase* step);
    void TooltipPressed();
    bool IsTooltipVisible() const { return _tooltipEnabled; }

    ViewEvent<bool>& VisibilityUpdatedEvent() { return _visibilityUpdatedEvent; }
    ViewEvent<engine::EmptyArgs>& TooltipPressedEvent() { return _tooltipPressedEvent; }

private:
    void SetEnabledState(bool enabled);

    TutorialTooltipLocationProvider* _tooltipLocationProvider = nullptr;
    TutorialTooltipViewProvider* _tooltipViewProvider = nullptr;
    engine::scene::Handle<engine::scene::GameObject> _originalParent;
    bool _tooltipEnabled = false;
    // A handle, so a step destroyed while it is current reads as null instead of dangling.
    engine::scene::Handle<TutorialStepBase> _currentTutorialStep;
    ViewEvent<bool> _visibilityUpdatedEvent;
    ViewEvent<engine::EmptyArgs> _tooltipPressedEvent;
    // Members are destroyed in reverse order, so both connections go before the events and handles
    // above them.
    TutorialTooltipLocationProvider::RegisteredEvent::ScopedConnection _locationRegistered;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _buttonClicked;
};

} // namespace game
