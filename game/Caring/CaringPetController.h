#pragma once

#include "engine/input/InputAction.h"
#include "game/World/Interactable/WorldInteractableObjectListener.h"

namespace game {

class CaringProvider;

// Petting by stroking the companion: on the caring screen, while the petting task is not done, a press on
// the companion starts a stroke; once the pointer has moved more than the minimum distance during the
// press, the petting action starts, once per stroke. Releasing the press (or disabling the controller)
// ends the stroke.
class CaringPetController : public WorldInteractableObjectListener {
public:
    // Editor value: screen pixels.
    void SetMinimumPointerMoveDelta(float pixels) { _minimumPointerMoveDelta = pixels; }

    bool IsPetting() const { return _isPetting; }
    float GetSummedDistance() const { return _summedDistance; }

    void Interact(const WorldInteractionArgs& args) override;
    bool IsInteractable() override;

    void Inject(engine::di::Injector& injector) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnScreenDrag(engine::input::InputAction* sender, const engine::input::InputActionContext& context);
    void OnScreenPressEnded(engine::input::InputAction* sender,
                            const engine::input::InputActionContext& context);
    void EndStroke();

    float _minimumPointerMoveDelta = 0.0f;
    float _summedDistance = 0.0f;
    bool _isPetting = false;
    bool _hasPetted = false;

    GameScreenController* _gameScreenController = nullptr;
    CaringProvider* _caringProvider = nullptr;
};

} // namespace game
