/*
 * Pays out a slot's reward when the care provider reports that slot's action completed. OnEnable
 * arms _canClaimReward, OnChecklistActionCompleted works out the amounts, and ShowReward checks
 * the claim, disarms it and spreads the payout over two delays. PopUp only displays; the credits
 * are made in ShowReward just before it.
 */
#include "game/UI/Caring/CaringRewardManager.h"

#include "engine/async/Delay.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/AiNpcChat/RelationshipLevels/NpcPlayerRelationship.h"
#include "game/Caring/CaringProvider.h"
#include "game/Currency/CurrencyDataProvider.h"
#include "game/UI/Caring/CaringRewardAnimation.h"
#include "game/UI/Caring/CaringSlot.h"
#include "game/Utils/SaturatingMath.h"

namespace game {

void CaringRewardManager::SetCaringSlot(CaringSlot* slot) {
    _caringSlot = slot;
}

void CaringRewardManager::Inject(engine::di::Injector& injector) {
    _caringProvider = injector.Resolve<CaringProvider>();
    _currencyDataProvider = injector.Resolve<CurrencyDataProvider>();
    _npcPlayerRelationship = injector.Resolve<NpcPlayerRelationship>();
}

void CaringRewardManager::OnInjected() {
    _actionCompleted = _caringProvider->ChecklistActionCompletedEvent().Subscribe(
        [this](CaringProvider*, const NpcChecklistAction& action) { OnChecklistActionCompleted(action); });
}

void CaringRewardManager::OnEnable() {
    const CaringSlot* slot = _caringSlot.Get();
    // Without a slot nothing can be claimed. This is the one place that sets the flag to true; a
    // payout clears it.
    _canClaimReward = slot && !_caringProvider->IsConditionSatisfied(slot->ChecklistAction());
}

void CaringRewardManager::OnChecklistActionCompleted(NpcChecklistAction action) {
    const game::CaringConfig& config = _caringProvider->Config().CaringConfig;
    const NpcHappinessData* happiness = _caringProvider->CurrentNpcHappinessData();
    // The configured multiplier applies only when happiness data exists and is at its maximum;
    // otherwise the factor is 1. A multiplier of 2 turns 50 configured coins into 100.
    const int multiplier = happiness && happiness->IsMaxHappy() ? config.CaringRewardMultiplier : 1;
    CaringRewardPayload payload;
    // the amounts come from the remote configuration: held within range whatever it holds
    payload.CoinAmount = SaturatingMultiply(multiplier, config.CaringRewardCoin);
    payload.ExperiencePointsAmount = SaturatingMultiply(multiplier, config.CaringRewardExperiencePoints);
    payload.MultiplierAmount = multiplier;
    ShowReward(action, payload).Forget();
}

// Takes both arguments by value, as the coroutine outlives the event call that supplied them.
engine::Task<void> CaringRewardManager::ShowReward(NpcChecklistAction action, CaringRewardPayload payload) {
    const CaringSlot* slot = _caringSlot.Get();
    // The provider's event is not limited to this slot, so the action is compared with the slot's
    // own, and the condition is asked again rather than inferred from the event.
    if (!_canClaimReward || !slot || slot->ChecklistAction() != action ||
        !_caringProvider->IsConditionSatisfied(action)) {
        co_return;
    }
    // Claimed at once: a second completion while the pop-ups run gives none either.
    _canClaimReward = false;
    const engine::CancellationToken destroyed = GetDestroyCancellationToken();
    // A zero amount skips both the credit and the pop-up but not the delay, so the later steps
    // keep their times: experience after 0.5 s, multiplier after 1 s.
    if (payload.CoinAmount > 0) {
        _currencyDataProvider->TryAddCurrencyLocal(CurrencyType::Coins, payload.CoinAmount);
        PopUp(_coinPopUp, payload.CoinAmount);
    }
    engine::Task<void> first = engine::Delay(PopUpIntervalSeconds, destroyed);
    co_await first;
    if (payload.ExperiencePointsAmount > 0) {
        _npcPlayerRelationship->AddExperiencePointsFromCaringReward(payload.ExperiencePointsAmount);
        PopUp(_experiencePointsPopUp, payload.ExperiencePointsAmount);
    }
    engine::Task<void> second = engine::Delay(PopUpIntervalSeconds, destroyed);
    co_await second;
    // Display only: the factor is already contained in both amounts.
    if (payload.MultiplierAmount > 1) {
        PopUp(_multiplierPopUp, payload.MultiplierAmount);
    }
}

void CaringRewardManager::PopUp(const std::string& templateName, int amount) {
    // An unset template drops just the pop-up; the caller has already made the credit.
    if (templateName.empty()) {
        return;
    }
    engine::scene::GameObject& popUp = GetScene().Instantiate(templateName, &GetGameObject());
    if (auto* animation = popUp.GetComponent<CaringRewardAnimation>()) {
        animation->Intialize(amount);
    }
}

} // namespace game
