/*
 * Declares a component that joins authored scene parts, given through SetParts, with activity data
 * from two injected services. Scoped connections carry the start and stop events and the button
 * click to it, and they last until OnDestroy.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/UI/MainMenu/ActivitiesProvider.h"
#include "game/UI/MainMenu/ActivitiesServices.h"

namespace game {

// The chat screen's sign of the running activity: its icon and name, and a button that ends it.
class ActivityIndicator : public engine::scene::Component {
public:
    // Authored.
    void SetParts(engine::scene::GameObject* indicator, engine::ui::Button* closeActivityButton,
                  engine::ui::Label* activityName, engine::ui::Image* activityIcon);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    // A null activity is accepted: the indicator is still switched on, but its icon and name are
    // left alone.
    void OnActivityStarted(ActivitiesServices* sender,
                           const std::shared_ptr<const ActivityTemplate>& activity);
    void OnActivityStopped(ActivitiesServices* sender,
                           const std::shared_ptr<const ActivityTemplate>& activity);

    // Handles, since the parts belong to the scene and may go first; each use checks for null, so
    // a missing part is skipped.
    engine::scene::Handle<engine::scene::GameObject> _indicator;
    engine::scene::Handle<engine::ui::Button> _closeActivityButton;
    engine::scene::Handle<engine::ui::Label> _activityName;
    engine::scene::Handle<engine::ui::Image> _activityIcon;

    // Both are null until Inject has run, and neither is owned here.
    ActivitiesServices* _activitiesServices = nullptr;
    ActivitiesProvider* _activitiesProvider = nullptr;
    ActivitiesServices::ActivityEvent::ScopedConnection _started;
    ActivitiesServices::ActivityEvent::ScopedConnection _stopped;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _closeClicked;
};

} // namespace game
