/*
 * Scans the registered templates in order and skips null entries, so of two templates with the
 * same id the earlier wins.
 */
#include "game/UI/MainMenu/ActivitiesProvider.h"

namespace game {

std::shared_ptr<const ActivityTemplate>
ActivitiesProvider::GetActivityTemplate(const std::string& activityId) const {
    for (const auto& activityTemplate : _activityTemplates) {
        if (activityTemplate && activityTemplate->ActivityId == activityId) {
            return activityTemplate;
        }
    }
    return nullptr;
}

} // namespace game
