/*
 * Builds the screen's slots in two steps: Inject stores the container and the provider, then Start
 * makes the slots in the order of the provider's list. The list is read just once, so templates
 * registered after Start get no slot.
 */
#include "game/UI/MainMenu/ActivitiesView.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"

#include <stdexcept>

namespace game {

void ActivitiesView::Inject(engine::di::Injector& injector) {
    _container = &injector.GetContainer();
    _activitiesProvider = injector.Resolve<ActivitiesProvider>();
}

void ActivitiesView::Start() {
    for (const auto& activityTemplate : _activitiesProvider->GetAllActivityTemplates()) {
        engine::scene::GameObject& object =
            _container->InstantiateTemplate(_slotTemplate, _activitySlotContent.Get());
        auto* slot = object.GetComponent<ActivitySlot>();
        // Stops at the first object, since each slot comes from the same template.
        if (!slot) {
            throw std::logic_error(
                engine::Format("The activity slot template `{0}` has no ActivitySlot", _slotTemplate));
        }
        slot->Setup(activityTemplate);
        _slots.emplace_back(slot);
    }
}

} // namespace game
