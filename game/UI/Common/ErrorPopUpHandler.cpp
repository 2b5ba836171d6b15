/*
 * Creates the error pop-up from a template, fills it and removes it after a press. Show does the
 * building and filling in one go, and callers subscribe to the returned handler's events
 * afterwards. Both buttons end in Finish, which raises the matching event and then destroys the
 * object.
 */
#include "game/UI/Common/ErrorPopUpHandler.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <stdexcept>

namespace game {

ErrorPopUpHandler& ErrorPopUpHandler::Show(engine::scene::Scene& scene, const std::string& templateName,
                                           engine::scene::GameObject* parent, const std::string& header,
                                           const std::string& desc, TryAgainSetting tryAgain) {
    engine::scene::GameObject& popUp = scene.Instantiate(templateName, parent);
    auto* handler = popUp.GetComponent<ErrorPopUpHandler>();
    if (!handler) {
        // The copy is already in the scene, so it is removed before the throw; otherwise an
        // unfilled pop-up would stay on screen.
        scene.Destroy(popUp);
        throw std::logic_error(
            engine::Format("The template `{0}` has no ErrorPopUpHandler on its root", templateName));
    }
    handler->Intialize(header, desc, tryAgain);
    return *handler;
}

void ErrorPopUpHandler::Intialize(const std::string& header, const std::string& desc,
                                  TryAgainSetting tryAgain) {
    if (engine::ui::Label* label = _headerText.Get()) {
        label->SetText(header);
    }
    if (engine::ui::Label* label = _descriptionText.Get()) {
        label->SetText(desc);
    }
    if (engine::scene::GameObject* button = _onTryAgainButton.Get()) {
        button->SetActive(tryAgain == TryAgainSetting::On);
    }
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        const engine::platform::Screen& screen = engine::platform::Platform::Current().GetScreen();
        // A safe area 2280 high on a screen of 2400 gives 0.95, so the anchors run from -0.95 to
        // 1.95 vertically. A screen height of 0 falls back to 1 and avoids the division.
        const float share =
            screen.Height() > 0 ? screen.SafeArea().Height / static_cast<float>(screen.Height()) : 1.0f;
        rect->SetAnchors(glm::vec2(0.0f, -share), glm::vec2(1.0f, 1.0f + share));
    }
}

void ErrorPopUpHandler::OnTryAgain() {
    Finish(_onTryAgainEvent);
}

void ErrorPopUpHandler::OnClose() {
    Finish(_onCloseEvent);
}

void ErrorPopUpHandler::Finish(const engine::Event<engine::EmptyArgs, ErrorPopUpHandler>& event) {
    // Destruction is deferred, so the buttons can still be pressed after the first press; this
    // check drops such presses.
    if (IsDestroying() || GetGameObject().IsDestroying()) {
        return;
    }
    // Raised before the destruction, so that subscribers still receive a living pop-up as the
    // sender.
    event.Raise(this);
    GetScene().Destroy(GetGameObject());
}

} // namespace game
