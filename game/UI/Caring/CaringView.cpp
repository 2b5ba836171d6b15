/*
 * Turns events from the caring, screen, scenery and button services into what the caring screen
 * shows. OnInjected makes the subscriptions that last as long as the component, while OnEnable
 * redraws everything and listens for the back button until OnDisable. The food panel is never
 * hidden directly: closing it goes through CaringViewServices, whose event then switches the
 * panel. Selecting a slot loads a room, and the loaded room in turn decides whether the food list
 * may stay open and what the back button does. The care timer runs as a forgotten task that ends
 * once the object is inactive.
 */
#include "game/UI/Caring/CaringView.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "game/Caring/CaringFeedingServices.h"
#include "game/Caring/CaringProvider.h"
#include "game/Caring/CaringViewServices.h"
#include "game/NpcVisual/Expressions/NpcGenericAnimationInfoProvider.h"
#include "game/Screens/CaringGameScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/GameScreenExtensions.h"
#include "game/Screens/MainMenuGameScreen.h"
#include "game/UI/Caring/CaringSlot.h"
#include "game/UI/Caring/Sickness/CureComponent.h"
#include "game/UI/Common/TopButtonsServices.h"
#include "game/UI/Helpers/SetActive.h"
#include "game/UI/ItemList/ItemListView.h"
#include "game/WorldVisuals/Scenery/SceneryLoader.h"

#include <algorithm>
#include <cstdio>

namespace game {

void CaringView::SetCaringSlots(const std::vector<CaringSlot*>& slots) {
    _caringSlots.assign(slots.begin(), slots.end());
}
void CaringView::SetItemListView(ItemListView* view) {
    _itemListView = view;
}
void CaringView::SetCureComponent(CureComponent* cure) {
    _cureComponent = cure;
}

void CaringView::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
    _caringViewServices = injector.Resolve<CaringViewServices>();
    _caringFeedingServices = injector.Resolve<CaringFeedingServices>();
    _gameScreenController = injector.Resolve<GameScreenController>();
    _topButtonsServices = injector.Resolve<TopButtonsServices>();
    _sceneryLoader = injector.Resolve<SceneryLoader>();
    _animationInfo = injector.Resolve<NpcGenericAnimationInfoProvider>();
}

// Needs Inject to have run, since it uses the resolved services at once. The handlers capture
// this, so their connections are kept in members and end with the component.
void CaringView::OnInjected() {
    // The event below reports later changes, so the visibility at this moment has to be applied by
    // hand.
    SetActive(_inventoryView, _caringViewServices->IsFoodInventoryVisible());
    if (ItemListView* list = _itemListView.Get()) {
        _foodSelected = list->ItemSelectedEvent().Subscribe(
            [this](ItemListView*, const ItemSelectedArgs& args) { OnFoodSelected(args); });
    }
    _gameScreenUpdated = _gameScreenController->GameScreenUpdatedEvent().Subscribe(
        [this](GameScreen*, const GameScreenUpdatedArgs& args) { OnGameScreenUpdated(args); });
    _foodVisibility = _caringViewServices->FoodInventoryVisibilityUpdatedEvent().Subscribe(
        [this](CaringViewServices*, const bool& visible) { SetActive(_inventoryView, visible); });
    _checklistCompleted = _caringProvider->ChecklistCompletedEvent().Subscribe(
        [this](CaringProvider*, const NpcChecklist& checklist) { DisplayNextCareTime(&checklist); });
    _actionProgressed = _caringProvider->ChecklistActionProgressedEvent().Subscribe(
        [this](CaringProvider*, const NpcChecklistAction& action) { OnChecklistActionProgressed(action); });
}

// Brings the view up to date with whatever changed while it was disabled, and starts it with no
// slot highlighted and the food list closed.
void CaringView::OnEnable() {
    if (CureComponent* cure = _cureComponent.Get()) {
        cure->Intialize();
    }
    DisplayNextCareTime(_caringProvider->CurrentNpcCheckList());
    const bool sick = _caringProvider->IsNpcSick();
    for (const auto& handle : _caringSlots) {
        // While the companion is sick the slots are not redrawn here and keep the progress they
        // last showed.
        if (CaringSlot* slot = handle.Get(); slot && !sick) {
            slot->RefreshView(true);
        }
    }
    CloseFoodList();
    for (const auto& handle : _caringSlots) {
        if (CaringSlot* slot = handle.Get()) {
            slot->SetSelectedView(false);
        }
    }
    // Connected here and not in OnInjected, so that a disabled caring screen does not react to the
    // shared back button.
    _backPressed = _topButtonsServices->BackButtonPressedEvent().Subscribe(
        [this](TopButtonsServices*, const engine::EmptyArgs&) { OnBackButtonPressed(); });
}

void CaringView::OnDisable() {
    _backPressed.Disconnect();
}

// Asks the service to hide the list; the panel follows through the visibility event subscribed in
// OnInjected.
void CaringView::CloseFoodList() {
    if (_caringViewServices->IsFoodInventoryVisible()) {
        _caringViewServices->TrySetFoodInventoryVisibility(false);
    }
}

// Actions without a room of their own use the default scenery, which OnBackButtonPressed treats as
// being in no care room.
SceneryType CaringView::SceneryFor(NpcChecklistAction action) {
    switch (action) {
    case NpcChecklistAction::Feed:
        return SceneryType::Kitchen;
    case NpcChecklistAction::Clean:
        return SceneryType::Bathroom;
    default:
        return SceneryType::Default;
    }
}

void CaringView::SelectSlot(CaringSlot& slot) {
    // The old glow goes off before the new one comes on. In the opposite order, selecting the same
    // slot twice would leave it unlit. A destroyed previous slot gives null and is passed over.
    if (CaringSlot* previous = _selectedSlot.Get()) {
        previous->SetSelectedView(false);
    }
    _selectedSlot = &slot;
    slot.SetSelectedView(true);
    _sceneryLoader->LoadScenery(SceneryFor(slot.ChecklistAction())).Forget();
}

void CaringView::OnFoodSelected(const ItemSelectedArgs& args) {
    // The choice is stored before the list closes, so whatever reacts to the closing already finds
    // the new item id.
    _caringFeedingServices->SetSelectedItemId(args.ProductId);
    CloseFoodList();
}

// Follows whether the caring screen is the current one and listens to scenery changes only during
// that time.
void CaringView::OnGameScreenUpdated(const GameScreenUpdatedArgs& args) {
    const bool visible = GameScreenExtensions::IsGameScreenType<CaringGameScreen>(args.NewGameScreen);
    // Screen updates that leave the visibility as it was stop here, so the scenery subscription is
    // made once per showing.
    if (visible == _isVisible) {
        return;
    }
    _isVisible = visible;
    if (visible) {
        _sceneryChanged = _sceneryLoader->SceneryChangedEvent().Subscribe(
            [this](SceneryLoader*, const engine::EmptyArgs&) { OnSceneryChanged(); });
    } else {
        _sceneryChanged.Disconnect();
    }
}

void CaringView::OnSceneryChanged() {
    // The food list belongs to the kitchen, so arriving in another scenery closes it.
    if (_sceneryLoader->LoadedSceneryType() != SceneryType::Kitchen) {
        CloseFoodList();
    }
}

void CaringView::OnChecklistActionProgressed(NpcChecklistAction action) {
    // Every slot stays locked while the companion plays the action's reaction.
    const float delay = _animationInfo->GetAnimationClipLength(action);
    for (const auto& handle : _caringSlots) {
        if (CaringSlot* slot = handle.Get()) {
            // Forgotten and not awaited, so that the slots' countdowns run side by side. Awaiting
            // them in turn would lock the second slot only after the first had opened.
            slot->SetInteractableAfterDelayAsync(delay).Forget();
        }
    }
}

// Decides by the scenery that is loaded: from the kitchen one press leads to the default room, and
// a press after that has loaded leads to the main menu.
void CaringView::OnBackButtonPressed() {
    // Out of a care scenery first, then off the screen.
    if (_sceneryLoader->LoadedSceneryType() != SceneryType::Default) {
        _sceneryLoader->LoadScenery(SceneryType::Default).Forget();
        return;
    }
    _gameScreenController->ShowGameScreen<MainMenuGameScreen>();
}

void CaringView::DisplayNextCareTime(const NpcChecklist* checklist) {
    // Without a known cycle start (a zero configuration, a companion the backend has no record of) there
    // is nothing to count down to.
    const bool ready =
        checklist && checklist->CompletedAllTasks() && checklist->CycleStartTime != engine::DateTime();
    // The two panels always get opposite states, so one of them shows whatever the checklist
    // holds, a null one included.
    SetActive(_nextCareTimeDisabled, !ready);
    SetActive(_nextCareTime, ready);
    if (ready) {
        // A cycle lasts one day from its start: one begun on Monday at 08:00 counts down to
        // Tuesday at 08:00.
        UpdateCareTimer(checklist->CycleStartTime.AddDays(1)).Forget();
    }
}

std::string CaringView::CareTimerText(const std::string& prefix, engine::TimeSpan remaining) {
    // A negative remainder is raised to zero first, so a passed time reads 00:00:00 and no field
    // gets a minus sign.
    const std::int64_t seconds =
        std::max(remaining, engine::TimeSpan::Zero()).Ticks() / engine::TimeSpan::TicksPerSecond;
    char clock[48];
    // Hours are not wrapped at 24, while minutes and seconds are taken modulo 60: 93784 seconds
    // give 26 hours, 3 minutes and 4 seconds, shown as 26:03:04.
    std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return prefix + " " + clock;
}

// Rewrites the label about once a second while the object is active in the hierarchy. When called
// on an inactive object it ends without writing, and the next OnEnable starts the countdown again.
engine::Task<void> CaringView::UpdateCareTimer(engine::DateTime nextTime) {
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    engine::FrameLoop& loop = GetScene().GetLoop();
    const engine::DateTime latest = loop.Time().UtcNow().AddDays(1);
    // Caps the countdown at one day from the local clock. If the cycle start lies ten minutes
    // ahead of that clock, the text begins at 24:00:00 and not at 24:10:00.
    nextTime = std::min(nextTime, latest);
    while (GetGameObject().IsActiveInHierarchy()) {
        if (engine::ui::Label* text = _nextCareTimeText.Get()) {
            text->SetText(CareTimerText(_prefix, nextTime - loop.Time().UtcNow()));
        }
        // The wait carries the destroy token, so it is cancelled together with the component.
        engine::Task<void> wait = engine::Delay(CareTimerIntervalSeconds, destroyed);
        co_await wait;
    }
}

} // namespace game
