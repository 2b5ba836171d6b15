/*
 * Links a button's click to the shared sound effects handler, which is looked up on each click
 * rather than stored.
 */
#include "game/Audio/UIButtonSound.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "game/Audio/SoundEffectsHandler.h"

namespace game {

void UIButtonSound::OnInjected() {
    if (engine::ui::Button* button = _button.Get()) {
        // The lambda captures this, so the connection is kept in a scoped member that ends the
        // subscription along with the component.
        _clicked = button->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { PlaySound(); });
    }
}

void UIButtonSound::PlaySound() {
    // The handle is tested first because the raw _caringSlot pointer cannot tell whether the slot
    // still exists.
    if (_caringSlotComponent && _caringSlot->IsLocalTaskComplete()) {
        return;
    }
    SoundEffectsHandler* handler = SoundEffectsHandler::Instance();
    if (!handler) {
        engine::Log::Warning("SoundEffectsHandler instance not found!");
        return;
    }
    const engine::camera::Camera* mainCamera = engine::camera::Camera::Main();
    handler->PlaySound(_soundType, mainCamera ? mainCamera->GetTransform().GetPosition() : glm::vec3(0.0f));
}

} // namespace game
