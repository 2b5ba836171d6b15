/*
 * Declares a component that ties an authored text field to an authored gifting controller. Both
 * are kept as scene handles, and the focus subscription is a scoped connection that is made in
 * OnInjected and dropped in OnDestroy.
 */
#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/InputField.h"

#include <string>

namespace game {

class GiftingController;

// Closes the gift panel whenever the chat's text field gains focus.
class NpcChatCloseGiftingWhenInputSelected : public engine::scene::Component {
public:
    // Authored.
    void SetInputField(engine::ui::InputField* field) { _inputField = field; }
    void SetGiftingController(GiftingController* controller);

    void OnInjected() override;
    void OnDestroy() override;

private:
    engine::scene::Handle<engine::ui::InputField> _inputField;
    engine::scene::Handle<GiftingController> _giftingController;
    engine::Event<std::string, engine::ui::InputField>::ScopedConnection _focusGained;
};

} // namespace game
