#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
#include "game/UI/Caring/CaringRewardPayload.h"

#include <string>
#include <utility>

namespace game {

class CaringProvider;
class CaringSlot;
class CurrencyDataProvider;
class NpcPlayerRelationship;

// The reward of one care slot: when its task is completed it adds the coins to the local balance and the
// experience to the companion's friendship, and pops up the coins, the experience and (above 1) the
// multiplier, in that order half a second apart. At most one reward each time the screen is enabled, and
// none for a task already done when it was.
class CaringRewardManager : public engine::scene::Component {
public:
    static constexpr double PopUpIntervalSeconds = 0.5;

    // Scene values: the slot and the three pop-up templates.
    void SetCaringSlot(CaringSlot* slot);
    void SetCoinPopUp(std::string templateName) { _coinPopUp = std::move(templateName); }
    void SetExperiencePointsPopUp(std::string templateName) {
        _experiencePointsPopUp = std::move(templateName);
    }
    void SetMultiplierPopUp(std::string templateName) { _multiplierPopUp = std::move(templateName); }

    bool CanClaimReward() const { return _canClaimReward; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void OnChecklistActionCompleted(NpcChecklistAction action);
    engine::Task<void> ShowReward(NpcChecklistAction action, CaringRewardPayload payload);
    void PopUp(const std::string& templateName, int amount);

    engine::scene::Handle<CaringSlot> _caringSlot;
    std::string _coinPopUp;
    std::string _experiencePointsPopUp;
    std::string _multiplierPopUp;
    bool _canClaimReward = false;

    CaringProvider* _caringProvider = nullptr;
    CurrencyDataProvider* _currencyDataProvider = nullptr;
    NpcPlayerRelationship* _npcPlayerRelationship = nullptr;
    engine::Event<NpcChecklistAction, CaringProvider>::ScopedConnection _actionCompleted;
};

} // namespace game
