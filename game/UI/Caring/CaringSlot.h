#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Audio/ILocalTaskCompletion.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"

#include <memory>
#include <string>

namespace game {

class CaringProvider;
class CaringView;
class PercentageViewSmoothEffect;
class RemoteConfigsProvider;
class SlicedFilledImage;
class TutorialEventsListener;

// The slot of one care action on the caring screen: how much of the task is done (bar and percent), the
// check mark once it is done, and the overlay that locks it while the companion is sick or performs an
// action.
class CaringSlot : public engine::scene::Component, public ILocalTaskCompletion {
public:
    // Scene values.
    void SetChecklistAction(NpcChecklistAction action) { _checklistAction = action; }
    void SetButton(engine::ui::Button* button) { _button = button; }
    void SetDisabledOverlay(SlicedFilledImage* overlay);
    void SetPercentText(engine::ui::Label* label) { _percentText = label; }
    void SetOutput(PercentageViewSmoothEffect* output);
    void SetSelectedGlowDisplay(engine::scene::GameObject* object) { _selectedGlowDisplay = object; }
    void SetPercentDisplay(engine::scene::GameObject* object) { _percentDisplay = object; }
    void SetCheckMarkDisplay(engine::scene::GameObject* object) { _checkMarkDisplay = object; }
    void SetCaringView(CaringView* view);

    NpcChecklistAction ChecklistAction() const { return _checklistAction; }
    // The done fraction shown, 0 to 1; -1 before the first refresh.
    float CurrentPercent() const { return _currentPercent; }

    // |1 - counter / maximum|; a maximum of 0 counts as done.
    static float DoneFraction(int counter, int maximum);
    // The fraction in whole percent (halves to the even neighbour) and "%".
    static std::string PercentText(float fraction);

    // Redraws from the current checklist (nothing without one): eased when smooth, else at once.
    void RefreshView(bool smooth);
    void SetSelectedView(bool selected);
    void SetInteractable(bool on);
    // Locks the slot and unlocks it after `delay` seconds of game time, the overlay shrinking meanwhile.
    engine::Task<void> SetInteractableAfterDelayAsync(float delay);
    bool IsLocalTaskComplete() const override { return _currentPercent >= 1.0f; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CancelCountdown();
    void OnClicked();

    NpcChecklistAction _checklistAction = NpcChecklistAction::Feed;
    engine::scene::Handle<engine::ui::Button> _button;
    engine::scene::Handle<SlicedFilledImage> _disabledOverlay;
    engine::scene::Handle<engine::ui::Label> _percentText;
    engine::scene::Handle<PercentageViewSmoothEffect> _output;
    engine::scene::Handle<engine::scene::GameObject> _selectedGlowDisplay;
    engine::scene::Handle<engine::scene::GameObject> _percentDisplay;
    engine::scene::Handle<engine::scene::GameObject> _checkMarkDisplay;
    engine::scene::Handle<CaringView> _caringView;

    CaringProvider* _caringProvider = nullptr;
    RemoteConfigsProvider* _remoteConfigsProvider = nullptr;
    TutorialEventsListener* _tutorialEventsListener = nullptr;

    float _currentPercent = -1.0f;
    std::unique_ptr<engine::CancellationTokenSource> _countdown;
    engine::Event<engine::EmptyArgs, engine::ui::Button>::ScopedConnection _clicked;
    engine::Event<engine::EmptyArgs, CaringProvider>::ScopedConnection _cureCompleted;
    engine::Event<NpcChecklistAction, CaringProvider>::ScopedConnection _progressConfirmed;
};

} // namespace game
