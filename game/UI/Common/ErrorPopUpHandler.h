#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

// The shared error pop-up: a header, a description, a close button and an optional try-again button.
// Each use builds a fresh copy from the template, fills it with Intialize and listens for the presses;
// either button raises its event and removes the pop-up (at the end of the frame, so the handler that
// pressed it runs to its end). Presses after the first are ignored.
class ErrorPopUpHandler : public engine::scene::Component {
public:
    enum class TryAgainSetting {
        On = 0,  // the try-again button shows
        Off = 1, // it is hidden
    };

    // Editor values.
    void SetHeaderText(engine::ui::Label* label) { _headerText = label; }
    void SetDescriptionText(engine::ui::Label* label) { _descriptionText = label; }
    void SetTryAgainButton(engine::scene::GameObject* button) { _onTryAgainButton = button; }

    // Builds a pop-up from the template under `parent` and fills it (Intialize). Throws std::logic_error
    // (the copy removed) when the template's root has no handler.
    static ErrorPopUpHandler& Show(engine::scene::Scene& scene, const std::string& templateName,
                                   engine::scene::GameObject* parent, const std::string& header,
                                   const std::string& desc, TryAgainSetting tryAgain);

    // Fills the texts, shows or hides the try-again button, and sizes the pop-up: with r the safe area's
    // height over the screen's, its anchors become (0, -r) to (1, 1 + r).
    void Intialize(const std::string& header, const std::string& desc, TryAgainSetting tryAgain);

    // Bound to the two buttons by the template.
    void OnTryAgain();
    void OnClose();

    // Sender: the pop-up.
    engine::Event<engine::EmptyArgs, ErrorPopUpHandler>& OnTryAgainEvent() { return _onTryAgainEvent; }
    engine::Event<engine::EmptyArgs, ErrorPopUpHandler>& OnCloseEvent() { return _onCloseEvent; }

private:
    void Finish(const engine::Event<engine::EmptyArgs, ErrorPopUpHandler>& event);

    engine::scene::Handle<engine::ui::Label> _headerText;
    engine::scene::Handle<engine::ui::Label> _descriptionText;
    engine::scene::Handle<engine::scene::GameObject> _onTryAgainButton;
    engine::Event<engine::EmptyArgs, ErrorPopUpHandler> _onTryAgainEvent;
    engine::Event<engine::EmptyArgs, ErrorPopUpHandler> _onCloseEvent;
};

} // namespace game
