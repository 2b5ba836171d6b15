#pragma once

#include "game/World/Interactable/WorldInteractableObjectListener.h"

namespace game {

class CaringFeedingServices;
class CaringProvider;

// The companion or the food spot as the place to feed: on the caring screen, while the feeding task is
// not done and a food item is picked, a touch feeds the picked item.
class ChecklistFeedingActionInteractable : public WorldInteractableObjectListener {
public:
    void Interact(const WorldInteractionArgs& args) override;
    bool IsInteractable() override;

    void Inject(engine::di::Injector& injector) override;

private:
    GameScreenController* _gameScreenController = nullptr;
    CaringProvider* _caringProvider = nullptr;
    CaringFeedingServices* _caringFeedingServices = nullptr;
};

} // namespace game
