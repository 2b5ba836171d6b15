/*
 * Feeds the picked food item on a press, and is usable only on the caring screen with the feeding
 * task open and a valid item selected. The answer is worked out from the services on each query;
 * nothing is cached here.
 */
#include "game/World/Interactable/ChecklistFeedingActionInteractable.h"

#include "engine/di/Container.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Screens/GameScreenController.h"

namespace game {

void ChecklistFeedingActionInteractable::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
    _caringProvider = injector.Resolve<CaringProvider>();
    _caringFeedingServices = injector.Resolve<CaringFeedingServices>();
}

bool ChecklistFeedingActionInteractable::IsInteractable() {
    // Also covers a query before injection: Inject sets the feeding services along with the
    // provider.
    if (!_caringProvider || !IsCaringScreenActive(_gameScreenController)) {
        return false;
    }
    return _caringProvider->CurrentNpcCheckList() &&
           !_caringProvider->IsConditionSatisfied(NpcChecklistAction::Feed) &&
           _caringFeedingServices->HasValidSelectedItemId();
}

void ChecklistFeedingActionInteractable::Interact(const WorldInteractionArgs& /*args*/) {
    _caringFeedingServices->TryFeedSelectedItem();
}

} // namespace game
