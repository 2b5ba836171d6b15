/*
 * Compares each raised category with _category by exact, case-sensitive string equality; another
 * category leaves the step listening. A category already shown at the start does not count, since
 * AlreadyReached keeps its default.
 */
#pragma once

#include "game/Tutorial/Steps/TutorialEventStepBase.h"
#include "game/Tutorial/TutorialEventsListener.h"

#include <string>

namespace game {

// Completes when any item list switches to this category.
class TutorialStepShopCategorySwitched final
    : public TutorialEventStepBase<TutorialEventsListener, std::string> {
public:
    std::string _category;

protected:
    ListenedEventType& ListenedEvent(TutorialEventsListener& service) override {
        return service.ShopCategorySwitchedEvent();
    }
    bool Completes(const std::string& category) override { return category == _category; }
};

} // namespace game
