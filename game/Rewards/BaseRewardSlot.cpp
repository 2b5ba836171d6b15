/*
 * Shows one day's reward and runs its claim from button to answer. Initialize fills the slot and
 * sets its state; Claim starts TryClaim, which locks the view, awaits TryClaimReward and ends in
 * the claimed state or back at claimable with an error pop-up. The pending flag spans that wait
 * and keeps refreshes and further clicks from disturbing it. ClaimWithLocalGrant is a helper that
 * grants the reward locally before the backend answers and takes it back unless the answer is yes.
 */
#include "game/Rewards/BaseRewardSlot.h"

#include "engine/async/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"
#include "game/Rewards/ClaimRewardService.h"
#include "game/UI/Common/ErrorPopUpHandler.h"
#include "game/UIControl/UiObjectView.h"
#include "game/Utils/ObjectHandles.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

void AddRewards(ClaimRewardService& service, const RewardModels& rewardModels, bool takeBack) {
    for (const RewardModel& model : rewardModels.Rewards) {
        int amount = model.Amount;
        if (takeBack) {
            // Negating the smallest int overflows, so it becomes the largest int instead; an
            // ordinary amount of 50 is taken back as -50.
            amount = amount == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -amount;
        }
        service.AddReward(model.RewardType, amount);
    }
}

} // namespace

void BaseRewardSlot::SetParts(const Parts& parts) {
    _lockedOverlay = parts.LockedOverlay;
    _unLockedOverlay = parts.UnLockedOverlay;
    _claimedOverlay = parts.ClaimedOverlay;
    _loadingView = parts.LoadingView;
    _claimButton = parts.ClaimButton;
    _counter = parts.Counter;
    _rewardDisplayLayout = parts.RewardDisplayLayout;
}

void BaseRewardSlot::SetErrorPopUp(std::string templateName, std::string header, std::string description) {
    _errorPopUp = std::move(templateName);
    _header = std::move(header);
    _description = std::move(description);
}

void BaseRewardSlot::Initialize(int day, const RewardModels& rewardModels, const IconDatabase& iconDatabase,
                                RewardState rewardState) {
    if (engine::ui::Label* counter = _counter.Get()) {
        counter->SetText(_prefix + " " + std::to_string(day));
    }
    // The lines are rebuilt only for the first call or changed rewards, so a plain state refresh
    // keeps the existing objects.
    if (!_initialized || rewardModels != _rewardModels) {
        _rewardModels = rewardModels;
        BuildRewardDisplays(iconDatabase);
        _initialized = true;
    }
    // Looked up on each call, as the slot may have been moved; it becomes the parent of the error
    // pop-up and is null without such a view above the slot.
    auto* rootView = GetGameObject().GetComponentInParent<UiObjectView>(true);
    _parentCanvas = rootView ? &rootView->GetGameObject() : nullptr;
    // A refresh during a running claim must not make the button clickable again; TryClaim sets the
    // final state when the answer comes.
    SetViewFromState(_claimPending ? RewardState::Locked : rewardState);
}

void BaseRewardSlot::BuildRewardDisplays(const IconDatabase& iconDatabase) {
    for (const auto& display : _displays) {
        if (RewardDisplay* line = display.Get()) {
            // Hidden first, so the old line is out of view whenever the destruction takes effect.
            line->GetGameObject().SetActive(false);
            GetScene().Destroy(line->GetGameObject());
        }
    }
    _displays.clear();
    for (const RewardModel& model : _rewardModels.Rewards) {
        engine::scene::GameObject& object =
            GetScene().Instantiate(_rewardDisplay, _rewardDisplayLayout.Get());
        auto* line = object.GetComponent<RewardDisplay>();
        if (!line) {
            GetScene().Destroy(object);
            throw std::logic_error(
                engine::Format("The reward line template `{0}` has no RewardDisplay", _rewardDisplay));
        }
        engine::ui::SpriteHandle icon;
        // The result is not checked: a line is set up even when no icon is found.
        iconDatabase.TryGetRewardsIcon(model.RewardType, icon);
        line->Setup(model, std::move(icon));
        // Named before it is added to the list, so the first line is Reward1.
        object.SetName("Reward" + std::to_string(_displays.size() + 1));
        _displays.emplace_back(line);
    }
}

void BaseRewardSlot::SetViewFromState(RewardState state) {
    _state = state;
    SetActive(_lockedOverlay, state == RewardState::Locked);
    SetActive(_unLockedOverlay, IsUnlocked(state));
    // Of the two unlocked states only UnlockedClaimable enables the button; UnlockedNotClaimable
    // shows the same overlay with the button off.
    if (engine::ui::Button* button = _claimButton.Get()) {
        button->SetInteractable(state == RewardState::UnlockedClaimable);
    }
    SetActive(_claimedOverlay, state == RewardState::Claimed);
}

bool BaseRewardSlot::IsUnlocked(RewardState state) {
    return state == RewardState::UnlockedNotClaimable || state == RewardState::UnlockedClaimable;
}

void BaseRewardSlot::Claim() {
    // Also guards calls that do not come from the button, such as the pop-up's try again.
    if (_state != RewardState::UnlockedClaimable || _claimPending) {
        return;
    }
    TryClaim(this).Forget();
}

void BaseRewardSlot::OnEnable() {
    // A slot enabled again in the middle of a claim shows its loading view again.
    ShowLoadingView(_claimPending);
}

void BaseRewardSlot::ShowLoadingView(bool shown) {
    SetActive(_loadingView, shown);
}

engine::Task<bool> BaseRewardSlot::TryClaimReward(RewardModels /*rewardModels*/) {
    // Grants nothing: a claim answered here goes back to claimable and shows the error pop-up.
    co_return false;
}

// Works through a handle because the slot can be destroyed while the claim is awaited; after the
// wait the handle is tested before any use.
engine::Task<void> BaseRewardSlot::TryClaim(engine::scene::Handle<BaseRewardSlot> self) {
    self->SetViewFromState(RewardState::Locked);
    self->ShowLoadingView(true);
    self->_claimPending = true;
    bool claimed = false;
    try {
        engine::Task<bool> claim = self->TryClaimReward(self->_rewardModels);
        claimed = co_await claim;
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends
    } catch (...) {
        // A failure is logged and leaves claimed false, so it ends like a refusal.
        engine::Log::Exception(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    // Cleared before the view and event below, so that a listener refreshing the slot is not shown
    // the locked state.
    self->_claimPending = false;
    self->ShowLoadingView(false);
    if (claimed) {
        self->SetViewFromState(RewardState::Claimed);
        self->_onRewardClaimedEvent.Raise(self.Get());
        co_return;
    }
    // Must come before the pop-up, since its try again calls Claim, which accepts only this state
    // with no claim pending.
    self->SetViewFromState(RewardState::UnlockedClaimable);
    self->ShowErrorPopUp();
}

void BaseRewardSlot::ShowErrorPopUp() {
    ErrorPopUpHandler* handler =
        &ErrorPopUpHandler::Show(GetScene(), _errorPopUp, _parentCanvas.Get(), _header, _description,
                                 ErrorPopUpHandler::TryAgainSetting::On);
    // The pop-up may outlive the slot, so its callback holds a handle and does nothing once the
    // slot is gone.
    engine::scene::Handle<BaseRewardSlot> self(*this);
    handler->OnTryAgainEvent().Subscribe([self](ErrorPopUpHandler*, const engine::EmptyArgs&) {
        if (BaseRewardSlot* slot = self.Get()) {
            slot->Claim();
        }
    });
}

engine::Task<BaseRewardSlot::ClaimAnswer>
BaseRewardSlot::ClaimWithLocalGrant(ClaimRewardService* claimRewardService, RewardModels rewardModels,
                                    std::function<engine::Task<bool>()> backendCall) {
    // The service must not be null and must outlive the wait. The rewards are held by value, so
    // exactly what is added here can be taken back later.
    AddRewards(*claimRewardService, rewardModels, false);
    ClaimAnswer answer = ClaimAnswer::Failed;
    try {
        engine::Task<bool> call = backendCall();
        const bool accepted = co_await call;
        // Refused means the backend answered no; Failed stays when the call threw. Both take the
        // reward back, but the caller can tell them apart.
        answer = accepted ? ClaimAnswer::Accepted : ClaimAnswer::Refused;
    } catch (const engine::OperationCanceledException&) {
        throw; // the scene ends, and the local balances with it
    } catch (...) {
        engine::Log::Error("The reward claim failed; the reward is taken back");
        engine::Log::Exception(std::current_exception());
    }
    if (answer != ClaimAnswer::Accepted) {
        AddRewards(*claimRewardService, rewardModels, true);
    }
    co_return answer;
}

} // namespace game
