/*
 * Fills the widgets from a template and passes presses on to ActivitiesServices. Setup stores the
 * template that OnClicked reads, so a press before Setup starts nothing. Each enabling locks the
 * button and launches a waiting task, whose cancellation source OnDisable cancels and drops.
 */
#include "game/UI/MainMenu/ActivitySlot.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "game/UI/Helpers/SpriteNames.h"

namespace game {

void ActivitySlot::SetParts(engine::ui::Label* activityNameText, engine::ui::Label* activityDescriptionText,
                            engine::ui::Image* previewImage, engine::ui::Button* button) {
    _activityNameText = activityNameText;
    _activityDescriptionText = activityDescriptionText;
    _previewImage = previewImage;
    _button = button;
}

void ActivitySlot::Setup(std::shared_ptr<const ActivityTemplate> activityTemplate) {
    _template = std::move(activityTemplate);
    // A null template is stored all the same, so presses do nothing from then on, while the texts
    // and the picture keep their former contents.
    if (!_template) {
        return;
    }
    if (auto* name = _activityNameText.Get()) {
        name->SetText(_template->ActivityName);
    }
    if (auto* description = _activityDescriptionText.Get()) {
        description->SetText(_template->ActivityDescription);
    }
    if (auto* image = _previewImage.Get()) {
        image->SetSprite(SpriteFromName(_template->PreviewImage));
    }
}

void ActivitySlot::Inject(engine::di::Injector& injector) {
    _activitiesServices = injector.Resolve<ActivitiesServices>();
}

void ActivitySlot::OnInjected() {
    if (auto* button = _button.Get()) {
        _clicked = button->Clicked().Subscribe(this, &ActivitySlot::OnClicked);
    }
}

void ActivitySlot::OnEnable() {
    auto* button = _button.Get();
    if (!button) {
        return;
    }
    button->SetInteractable(false);
    // A wait left over from an earlier enabling would unlock the button too soon: with a delay of
    // 2 seconds and a new enabling after 1.5, it would end 0.5 seconds into the new wait.
    if (_enableDelayCancellation) {
        _enableDelayCancellation->Cancel();
    }
    _enableDelayCancellation = std::make_unique<engine::CancellationTokenSource>();
    EnableButtonAfterDelay(_enableDelayCancellation->Token()).Forget();
}

void ActivitySlot::OnDisable() {
    if (_enableDelayCancellation) {
        _enableDelayCancellation->Cancel();
        _enableDelayCancellation.reset();
    }
}

void ActivitySlot::OnDestroy() {
    _clicked.Disconnect();
}

engine::Task<void> ActivitySlot::EnableButtonAfterDelay(engine::CancellationToken cancellation) {
    co_await engine::Delay(_enableDelay, cancellation);
    // The handle is read after the wait, as the button may have gone in the meantime.
    if (auto* button = _button.Get()) {
        button->SetInteractable(true);
    }
}

void ActivitySlot::OnClicked(engine::ui::Button*, const engine::EmptyArgs&) {
    if (_template) {
        _activitiesServices->StartActivityFromUI(_template->ActivityId);
    }
}

} // namespace game
