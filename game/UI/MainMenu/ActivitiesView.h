#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"
#include "game/UI/MainMenu/ActivitySlot.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

// The activities screen: one slot per activity template, made once when the view starts.
class ActivitiesView : public engine::scene::Component {
public:
    // Authored: the slot template (its root holds an ActivitySlot) and where the slots go.
    void SetSlotTemplate(std::string slotTemplate) { _slotTemplate = std::move(slotTemplate); }
    void SetActivitySlotContent(engine::scene::GameObject* content) { _activitySlotContent = content; }

    const std::vector<engine::scene::Handle<ActivitySlot>>& GetSlots() const { return _slots; }

    void Inject(engine::di::Injector& injector) override;
    void Start() override;

private:
    std::string _slotTemplate;
    engine::scene::Handle<engine::scene::GameObject> _activitySlotContent;
    engine::di::Container* _container = nullptr;
    ActivitiesProvider* _activitiesProvider = nullptr;
    std::vector<engine::scene::Handle<ActivitySlot>> _slots;
};

} // namespace game
