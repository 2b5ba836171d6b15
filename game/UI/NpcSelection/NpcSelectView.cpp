/*
 * Lets the player browse companions one at a time and select or unlock the one on show. OnEnable
 * builds _entries and picks _currentIndex; SetViewState turns that pair into labels, overlays and,
 * for an available companion, a selection. CycleThrough moves the index and repaints,
 * ContinuePressed confirms and leaves, and UnlockedPressed passes the companion to the
 * requirements overlay. An unlock event repaints the view and plays the purchase animation.
 * Enabling has no effect until Inject has run.
 */
#include "game/UI/NpcSelection/NpcSelectView.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/text/WhiteSpace.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTweens.h"
#include "game/NpcSelection/NpcScriptableObjectProvider.h"
#include "game/NpcSelection/NpcSelectionServices.h"
#include "game/Screens/GameScreenController.h"
#include "game/Screens/Helpers/GameScreenHelper.h"
#include "game/UI/NpcSelection/RequirementsComponent.h"
#include "game/UnlockableSystem/UnlockedIdsProvider.h"

#include <stdexcept>

namespace game {

void NpcSelectView::SetOverlays(engine::scene::GameObject* lockedOverlay,
                                engine::scene::GameObject* unlockedOverlay,
                                RequirementsComponent* requirementsOverlay) {
    _lockedOverlay = lockedOverlay;
    _unlockedOverlay = unlockedOverlay;
    _requirementsOverlay = requirementsOverlay;
}

void NpcSelectView::SetLabels(engine::ui::Label* npcNameTextUnavailable,
                              engine::ui::Label* npcNameTextAvailable) {
    _npcNameTextUnavailable = npcNameTextUnavailable;
    _npcNameTextAvailable = npcNameTextAvailable;
}

void NpcSelectView::SetPurchaseAnimation(engine::ui::CanvasGroup* purchaseAnimation) {
    _purchaseAnimation = purchaseAnimation;
}

void NpcSelectView::SetUnlockButton(engine::ui::Button* unlockButton) {
    _unlockButton = unlockButton;
}

void NpcSelectView::Inject(engine::di::Injector& injector) {
    _npcUnlockableServices = injector.Resolve<NpcUnlockableServices>();
    _npcSelectionServices = injector.Resolve<NpcSelectionServices>();
    _npcScriptableObjectProvider = injector.Resolve<NpcScriptableObjectProvider>();
    _unlockedIdsProvider = injector.Resolve<UnlockedIdsProvider>();
    _gameScreenController = injector.Resolve<GameScreenController>();
    _gameScreenHelper = injector.Resolve<GameScreenHelper>();
}

void NpcSelectView::OnInjected() {
    _npcUnlocked = _npcUnlockableServices->NpcUnlockedEvent().Subscribe(this, &NpcSelectView::OnNpcUnlocked);
}

bool NpcSelectView::IsNewUser(const UnlockedIdsProvider& unlockedIdsProvider,
                              const NpcSelectionServices& npcSelectionServices) {
    // Either condition is enough: a player who owns companions but has none selected still counts
    // as new.
    return unlockedIdsProvider.GetAllOwnedInCategory(UnlockableCategory::Npc).empty() ||
           engine::IsBlank(npcSelectionServices.GetSelectedNpcId());
}

bool NpcSelectView::IsNewUser() const {
    return IsNewUser(*_unlockedIdsProvider, *_npcSelectionServices);
}

void NpcSelectView::OnEnable() {
    if (!_npcUnlockableServices) {
        return; // not injected yet
    }
    // The group may still be active from an animation that was running when the screen was last
    // left.
    if (engine::ui::CanvasGroup* animation = _purchaseAnimation.Get()) {
        animation->GetGameObject().SetActive(false);
    }
    BuildList();
    SetViewState(false);
}

void NpcSelectView::BuildList() {
    // Emptied before validation, so that if it throws, SetViewState finds no entries and hides
    // both overlays.
    _entries.clear();
    _currentIndex = 0;
    try {
        // The validated order is stored back and becomes the input of the next build; on a throw
        // _npcOrder keeps its old value.
        _npcOrder = _npcUnlockableServices->ValidateUnlockableIdList(_npcOrder);
    } catch (const std::logic_error& error) {
        engine::Log::Warning("The companions cannot be listed yet: {0}", error.what());
        return;
    }
    // An id lacking basic data or a definition is skipped, which is why the other methods use an
    // entry's Data and Definition unchecked.
    for (const UnlockableId& id : _npcOrder) {
        std::shared_ptr<const NpcBasicData> data;
        if (!_npcUnlockableServices->TryGetNpcBasicData(id, data)) {
            continue;
        }
        auto definition = _npcScriptableObjectProvider->GetNpcScriptableObject(data->NpcId);
        if (!definition) {
            continue;
        }
        _entries.push_back(Entry{id, std::move(data), std::move(definition)});
    }
    // If no entry matches the selected id, the index stays 0 and the first companion is shown.
    const std::string selected = _npcSelectionServices->GetSelectedNpcId();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Definition->NpcId == selected) {
            _currentIndex = static_cast<int>(i);
            break;
        }
    }
}

// Passing true shows the current companion as available whatever IsNpcUnlocked answers;
// OnNpcUnlocked does so.
void NpcSelectView::SetViewState(bool overrideState) {
    const bool isNewUser = IsNewUser();
    if (engine::ui::Button* button = _unlockButton.Get()) {
        // A new user gets a companion through ContinuePressed instead, which calls TryUnlockNpc
        // itself.
        button->SetInteractable(!isNewUser);
    }
    if (_entries.empty()) {
        // Nothing to browse: neither group shows.
        for (const auto* overlay : {&_lockedOverlay, &_unlockedOverlay}) {
            if (engine::scene::GameObject* object = overlay->Get()) {
                object->SetActive(false);
            }
        }
        return;
    }
    const Entry& entry = _entries[static_cast<std::size_t>(_currentIndex)];
    bool available = _npcUnlockableServices->IsNpcUnlocked(*entry.Data) || overrideState;
    // The same locked companion can look different by player: with NewUserAvailable set, a new
    // user sees the unlocked overlay, while a returning one sees the locked overlay.
    if (!available && isNewUser) {
        available = entry.Definition->NewUserAvailable;
    }
    if (engine::ui::Label* label = _npcNameTextUnavailable.Get()) {
        label->SetText("Unlock " + entry.Data->UnlockableName);
    }
    if (engine::ui::Label* label = _npcNameTextAvailable.Get()) {
        label->SetText("Select " + entry.Data->UnlockableName);
    }
    if (engine::scene::GameObject* unlocked = _unlockedOverlay.Get()) {
        unlocked->SetActive(available);
    }
    if (engine::scene::GameObject* locked = _lockedOverlay.Get()) {
        locked->SetActive(!available);
    }
    // Showing an available companion already requests its selection, with no further press needed.
    if (available) {
        _npcSelectionServices->TrySetSelection(entry.Definition->NpcId);
    }
}

void NpcSelectView::CycleThrough(bool direction) {
    if (_entries.empty()) {
        return;
    }
    const int count = static_cast<int>(_entries.size());
    // True steps back and false steps forward, wrapping at both ends. In C++ the remainder keeps
    // the sign, hence the added count: with 3 entries, back from 0 gives -1 % 3 = -1, then (-1 +
    // 3) % 3 = 2; forward from 2 gives 3 % 3 = 0.
    _currentIndex = ((_currentIndex + (direction ? -1 : 1)) % count + count) % count;
    _npcSelectionServices->TrySetSelection(
        _entries[static_cast<std::size_t>(_currentIndex)].Definition->NpcId);
    // Passing false means that an override given to a just unlocked companion does not carry over
    // to its neighbour.
    SetViewState(false);
}

void NpcSelectView::ContinuePressed() {
    if (_entries.empty()) {
        return;
    }
    // Read once up front, because the unlock and the confirmation below can change the answer, and
    // the choice of the next screen needs the earlier one.
    const bool isNewUser = IsNewUser();
    if (isNewUser) {
        // The unlock is not awaited, so confirming and changing screens do not wait for its
        // result.
        _npcUnlockableServices->TryUnlockNpc(_entries[static_cast<std::size_t>(_currentIndex)].Data, true)
            .Forget();
    }
    _npcSelectionServices->ConfirmNpcSelection();
    _gameScreenController->ShowGameScreen(_gameScreenHelper->GetNpcSelectedScreen(!isNewUser, false));
}

void NpcSelectView::UnlockedPressed() {
    if (_entries.empty()) {
        return;
    }
    if (RequirementsComponent* requirements = _requirementsOverlay.Get()) {
        // This only hands over the companion on show; the view repaints when NpcUnlockedEvent
        // arrives.
        requirements->Initialize(_entries[static_cast<std::size_t>(_currentIndex)].Data);
    }
}

void NpcSelectView::OnNpcUnlocked(NpcUnlockableServices* /*sender*/, const engine::EmptyArgs& /*args*/) {
    // An unlock that ends after the screen was left changes no selection; the next showing lists anew.
    if (!GetGameObject().IsActiveInHierarchy()) {
        return;
    }
    SetViewState(true);
    PlayPurchaseAnimation(this).Forget();
}

// The coroutine can outlive the view, so it works through a handle that can be tested after each
// wait. Fade-in, hold and fade-out run one after another, taking twice PurchaseFadeSeconds plus
// PurchaseHoldSeconds in all.
engine::Task<void> NpcSelectView::PlayPurchaseAnimation(engine::scene::Handle<NpcSelectView> self) {
    engine::ui::CanvasGroup* group = self->_purchaseAnimation.Get();
    if (!group) {
        co_return;
    }
    group->GetGameObject().SetActive(true);
    group->SetAlpha(0.0f);
    engine::Tween fadeIn = engine::ui::TweenAlpha(*group, 1.0f, PurchaseFadeSeconds);
    engine::Task<void> shown = fadeIn.WaitForCompletion();
    co_await shown;
    engine::Task<void> hold = engine::Delay(PurchaseHoldSeconds);
    co_await hold;
    // The view or the group may have been destroyed during the fade or the hold, so both are
    // tested and the group is fetched again; the earlier pointer is not reused.
    if (!self || !self->_purchaseAnimation) {
        co_return;
    }
    engine::Tween fadeOut =
        engine::ui::TweenAlpha(*self->_purchaseAnimation.Get(), 0.0f, PurchaseFadeSeconds);
    engine::Task<void> faded = fadeOut.WaitForCompletion();
    co_await faded;
    // The fade-out is another wait, so the same test is repeated before the group is switched off.
    if (self && self->_purchaseAnimation) {
        self->_purchaseAnimation->GetGameObject().SetActive(false);
    }
}

} // namespace game
