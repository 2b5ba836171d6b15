#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Rewards/Data/IconDatabase.h"
#include "game/Rewards/Data/RewardModels.h"
#include "game/Rewards/Data/RewardState.h"
#include "game/Rewards/RewardDisplay.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class ClaimRewardService;

// One reward of a rewards page: its number, the reward lines and its state, with the claim. A claim shows
// the slot as Locked with the loading view while it runs, then Claimed, or claimable again with the error
// pop-up (whose try-again claims once more) when it was refused or failed. While a claim runs, the slot stays
// Locked with its loading view whatever it is initialised or enabled with, so the claim cannot start twice.
class BaseRewardSlot : public engine::scene::Component {
public:
    using RewardClaimedEvent = engine::Event<engine::EmptyArgs, BaseRewardSlot>;

    // Scene values; overlays left empty are skipped.
    struct Parts {
        engine::scene::GameObject* LockedOverlay = nullptr;
        engine::scene::GameObject* UnLockedOverlay = nullptr;
        engine::scene::GameObject* ClaimedOverlay = nullptr;
        engine::scene::GameObject* LoadingView = nullptr;
        engine::ui::Button* ClaimButton = nullptr;
        // The number's text.
        engine::ui::Label* Counter = nullptr;
        // Where the reward lines go.
        engine::scene::GameObject* RewardDisplayLayout = nullptr;
    };
    void SetParts(const Parts& parts);
    // The text before the slot's number.
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    // The template of one reward line; its root holds a RewardDisplay. Line i is named "Reward" + (i + 1).
    void SetRewardDisplay(std::string templateName) { _rewardDisplay = std::move(templateName); }
    // The error pop-up's template (its root holds an ErrorPopUpHandler) and its texts.
    void SetErrorPopUp(std::string templateName, std::string header, std::string description);

    // The counter becomes the prefix, a blank and `day`; the reward lines are built on the first call and
    // again when the reward set differs from the last one; then the state shows.
    void Initialize(int day, const RewardModels& rewardModels, const IconDatabase& iconDatabase,
                    RewardState rewardState);
    // Stores the state and shows it: the locked overlay exactly in Locked, the unlocked overlay in both
    // unlocked states, the claimed overlay exactly in Claimed; the claim button is interactable only in
    // UnlockedClaimable.
    virtual void SetViewFromState(RewardState state);
    static bool IsUnlocked(RewardState state);
    // The claim button: starts the claim, only in UnlockedClaimable.
    void Claim();

    RewardState GetState() const { return _state; }
    const RewardModels& GetRewardModels() const { return _rewardModels; }
    const std::vector<engine::scene::Handle<RewardDisplay>>& GetRewardDisplays() const { return _displays; }
    // After a claim the backend accepted.
    RewardClaimedEvent& OnRewardClaimedEvent() { return _onRewardClaimedEvent; }

    void OnEnable() override;

protected:
    // The claim itself: true when the reward is granted. The base grants nothing and answers false.
    virtual engine::Task<bool> TryClaimReward(RewardModels rewardModels);

    enum class ClaimAnswer { Accepted, Refused, Failed };
    // Grants the rewards locally, then awaits the backend's answer; a refusal, and a call that fails
    // (logged), take the grant back. The end of the scene passes through.
    static engine::Task<ClaimAnswer> ClaimWithLocalGrant(ClaimRewardService* claimRewardService,
                                                         RewardModels rewardModels,
                                                         std::function<engine::Task<bool>()> backendCall);

private:
    static engine::Task<void> TryClaim(engine::scene::Handle<BaseRewardSlot> self);
    void BuildRewardDisplays(const IconDatabase& iconDatabase);
    void ShowLoadingView(bool shown);
    void ShowErrorPopUp();

    engine::scene::Handle<engine::scene::GameObject> _lockedOverlay;
    engine::scene::Handle<engine::scene::GameObject> _unLockedOverlay;
    engine::scene::Handle<engine::scene::GameObject> _claimedOverlay;
    engine::scene::Handle<engine::scene::GameObject> _loadingView;
    engine::scene::Handle<engine::ui::Button> _claimButton;
    engine::scene::Handle<engine::ui::Label> _counter;
    engine::scene::Handle<engine::scene::GameObject> _rewardDisplayLayout;
    std::string _prefix;
    std::string _rewardDisplay;
    std::string _errorPopUp;
    std::string _header;
    std::string _description;

    RewardState _state = RewardState::Locked;
    bool _claimPending = false;
    RewardModels _rewardModels;
    engine::scene::Handle<engine::scene::GameObject> _parentCanvas;
    bool _initialized = false;
    std::vector<engine::scene::Handle<RewardDisplay>> _displays;
    RewardClaimedEvent _onRewardClaimedEvent;
};

} // namespace game
