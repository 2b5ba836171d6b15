#pragma once

#include "game/UI/MainMenu/ActivityTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

using ActivityTemplateList = std::vector<std::shared_ptr<const ActivityTemplate>>;

// The activity templates, as the scene's ActivitiesProviderObject registers them.
class ActivitiesProvider {
public:
    void RegisterActivityTemplates(ActivityTemplateList activityTemplates) {
        _activityTemplates = std::move(activityTemplates);
    }

    // The first template with the id, or null.
    std::shared_ptr<const ActivityTemplate> GetActivityTemplate(const std::string& activityId) const;
    const ActivityTemplateList& GetAllActivityTemplates() const { return _activityTemplates; }

private:
    ActivityTemplateList _activityTemplates;
};

} // namespace game
