#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/UI/MainMenu/ActivitiesServices.h"

#include <memory>

namespace game {

// One activity on the activities screen. Each time it is enabled its button waits `_enableDelay` seconds
// of game time before it can be pressed; a press starts the activity.
class ActivitySlot : public engine::scene::Component {
public:
    // Authored.
    void SetParts(engine::ui::Label* activityNameText, engine::ui::Label* activityDescriptionText,
                  engine::ui::Image* previewImage, engine::ui::Button* button);
    void SetEnableDelay(float seconds) { _enableDelay = seconds; }

    // Shows the template's name, description and picture.
    void Setup(std::shared_ptr<const ActivityTemplate> activityTemplate);
    const std::shared_ptr<const ActivityTemplate>& GetActivityTemplate() const { return _template; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task<void> EnableButtonAfterDelay(engine::CancellationToken cancellation);
    void OnClicked(engine::ui::Button* sender, const engine::EmptyArgs& args);

    engine::scene::Handle<engine::ui::Label> _activityNameText;
    engine::scene::Handle<engine::ui::Label> _activityDescriptionText;
    engine::scene::Handle<engine::ui::Image> _previewImage;
    engine::scene::Handle<engine::ui::Button> _button;
    float _enableDelay = 0.0f;

    std::shared_ptr<const ActivityTemplate> _template;
    ActivitiesServices* _activitiesServices = nullptr;
    std::unique_ptr<engine::CancellationTokenSource> _enableDelayCancellation;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
};

} // namespace game
