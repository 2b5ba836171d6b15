/*
 * Shows the indicator when an activity starts and hides it when one stops, following the two
 * events of ActivitiesServices. SetParts and Inject both have to come before OnInjected, which
 * hides the indicator, hooks up the button and uses the service without a null check. The close
 * button changes nothing on screen itself: it asks the service to stop, and the stop handler does
 * the hiding.
 */
#include "game/UI/AiNpcChat/ActivityIndicator.h"

#include "engine/di/Container.h"
#include "game/UI/Helpers/SpriteNames.h"

namespace game {

void ActivityIndicator::SetParts(engine::scene::GameObject* indicator,
                                 engine::ui::Button* closeActivityButton, engine::ui::Label* activityName,
                                 engine::ui::Image* activityIcon) {
    _indicator = indicator;
    _closeActivityButton = closeActivityButton;
    _activityName = activityName;
    _activityIcon = activityIcon;
}

void ActivityIndicator::Inject(engine::di::Injector& injector) {
    _activitiesServices = injector.Resolve<ActivitiesServices>();
    _activitiesProvider = injector.Resolve<ActivitiesProvider>();
}

void ActivityIndicator::OnInjected() {
    if (auto* indicator = _indicator.Get()) {
        indicator->SetActive(false);
    }
    _started =
        _activitiesServices->ActivityStartedEvent().Subscribe(this, &ActivityIndicator::OnActivityStarted);
    _stopped =
        _activitiesServices->ActivityStoppedEvent().Subscribe(this, &ActivityIndicator::OnActivityStopped);
    if (auto* close = _closeActivityButton.Get()) {
        _closeClicked = close->Clicked().Subscribe(
            [this](engine::ui::Button*, const engine::EmptyArgs&) { _activitiesServices->StopActivity(); });
    }
}

// The callbacks hold a raw pointer to this component, so they must be cut before it goes away.
void ActivityIndicator::OnDestroy() {
    _started.Disconnect();
    _stopped.Disconnect();
    _closeClicked.Disconnect();
}

void ActivityIndicator::OnActivityStarted(ActivitiesServices*,
                                          const std::shared_ptr<const ActivityTemplate>& activity) {
    if (auto* indicator = _indicator.Get()) {
        indicator->SetActive(true);
    }
    // The event's activity supplies only the id; the icon and name come from the provider's
    // template. With a null activity or no template found, the indicator stays up with the icon
    // and name it had.
    const auto shown = activity ? _activitiesProvider->GetActivityTemplate(activity->ActivityId) : nullptr;
    if (!shown) {
        return;
    }
    if (auto* icon = _activityIcon.Get()) {
        icon->SetSprite(SpriteFromName(shown->PreviewImage));
    }
    if (auto* name = _activityName.Get()) {
        name->SetText(shown->ActivityName);
    }
}

void ActivityIndicator::OnActivityStopped(ActivitiesServices*,
                                          const std::shared_ptr<const ActivityTemplate>&) {
    if (auto* indicator = _indicator.Get()) {
        indicator->SetActive(false);
    }
}

} // namespace game
