#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

#include <string>

namespace game {

// The pop-up that tells how a purchase ended: a title, a description and OK.
class PurchaseFeedbackView : public engine::scene::Component {
public:
    using OkEvent = engine::Event<engine::EmptyArgs, PurchaseFeedbackView>;

    // Authored.
    void SetTitleText(engine::ui::Label* label) { _titleText = label; }
    void SetDescriptionText(engine::ui::Label* label) { _descriptionText = label; }

    // Writes the texts and shows the pop-up.
    void Setup(const std::string& title, const std::string& description);
    // The OK button: hides the pop-up and raises OkPressedEvent.
    void OkPressed();

    std::string Title() const;
    std::string Description() const;

    OkEvent& OkPressedEvent() { return _okPressedEvent; }

private:
    engine::scene::Handle<engine::ui::Label> _titleText;
    engine::scene::Handle<engine::ui::Label> _descriptionText;
    OkEvent _okPressedEvent;
};

} // namespace game
