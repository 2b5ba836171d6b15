#pragma once

#include "engine/scene/Component.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"

#include <utility>

namespace game {

// Scene component holding the authored activity templates; registers them with ActivitiesProvider when
// injected.
class ActivitiesProviderObject : public engine::scene::Component {
public:
    void SetActivityTemplates(ActivityTemplateList activityTemplates) {
        _activityTemplates = std::move(activityTemplates);
    }
    const ActivityTemplateList& GetActivityTemplates() const { return _activityTemplates; }

    void Inject(engine::di::Injector& injector) override;

private:
    ActivityTemplateList _activityTemplates;
};

} // namespace game
