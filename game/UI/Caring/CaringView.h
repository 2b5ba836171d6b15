#pragma once

#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Label.h"
#include "game/NpcInfo/Checklist/NpcChecklist.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
#include "game/Screens/GameScreenUpdatedArgs.h"
#include "game/UI/ItemList/ItemSelectedArgs.h"
#include "game/WorldVisuals/Scenery/SceneryType.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

class CaringFeedingServices;
class CaringProvider;
class CaringSlot;
class CaringViewServices;
class CureComponent;
class GameScreen;
class GameScreenController;
class ItemListView;
class NpcGenericAnimationInfoProvider;
class SceneryLoader;
class TopButtonsServices;

// The caring screen: one slot per care action, the food list, the cure button and, once every task of
// the cycle is done, the countdown to the next cycle.
class CaringView : public engine::scene::Component {
public:
    static constexpr double CareTimerIntervalSeconds = 1.0;

    // Scene values.
    void SetCaringSlots(const std::vector<CaringSlot*>& slots);
    void SetItemListView(ItemListView* view);
    void SetInventoryView(engine::scene::GameObject* panel) { _inventoryView = panel; }
    void SetNextCareTime(engine::scene::GameObject* panel) { _nextCareTime = panel; }
    void SetNextCareTimeDisabled(engine::scene::GameObject* panel) { _nextCareTimeDisabled = panel; }
    void SetNextCareTimeText(engine::ui::Label* label) { _nextCareTimeText = label; }
    void SetPrefix(std::string prefix) { _prefix = std::move(prefix); }
    void SetCureComponent(CureComponent* cure);

    CaringSlot* SelectedSlot() const { return _selectedSlot.Get(); }

    // Selects the slot and switches the room to its action's scenery.
    void SelectSlot(CaringSlot& slot);
    static SceneryType SceneryFor(NpcChecklistAction action);
    // The countdown panel once every task is done (and the cycle start known), else the not-ready panel.
    void DisplayNextCareTime(const NpcChecklist* checklist);
    // "<prefix> H:MM:SS" (whole hours, at least two digits) of the remaining time; zero once it has passed.
    static std::string CareTimerText(const std::string& prefix, engine::TimeSpan remaining);

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CloseFoodList();
    void OnBackButtonPressed();
    void OnFoodSelected(const ItemSelectedArgs& args);
    void OnGameScreenUpdated(const GameScreenUpdatedArgs& args);
    void OnChecklistActionProgressed(NpcChecklistAction action);
    void OnSceneryChanged();
    engine::Task<void> UpdateCareTimer(engine::DateTime nextTime);

    std::vector<engine::scene::Handle<CaringSlot>> _caringSlots;
    engine::scene::Handle<ItemListView> _itemListView;
    engine::scene::Handle<engine::scene::GameObject> _inventoryView;
    engine::scene::Handle<engine::scene::GameObject> _nextCareTime;
    engine::scene::Handle<engine::scene::GameObject> _nextCareTimeDisabled;
    engine::scene::Handle<engine::ui::Label> _nextCareTimeText;
    std::string _prefix;
    engine::scene::Handle<CureComponent> _cureComponent;

    engine::scene::Handle<CaringSlot> _selectedSlot;
    bool _isVisible = false;

    CaringProvider* _caringProvider = nullptr;
    CaringViewServices* _caringViewServices = nullptr;
    CaringFeedingServices* _caringFeedingServices = nullptr;
    GameScreenController* _gameScreenController = nullptr;
    TopButtonsServices* _topButtonsServices = nullptr;
    SceneryLoader* _sceneryLoader = nullptr;
    NpcGenericAnimationInfoProvider* _animationInfo = nullptr;

    engine::Event<ItemSelectedArgs, ItemListView>::ScopedConnection _foodSelected;
    engine::Event<GameScreenUpdatedArgs, GameScreen>::ScopedConnection _gameScreenUpdated;
    engine::Event<bool, CaringViewServices>::ScopedConnection _foodVisibility;
    engine::Event<NpcChecklist, CaringProvider>::ScopedConnection _checklistCompleted;
    engine::Event<NpcChecklistAction, CaringProvider>::ScopedConnection _actionProgressed;
    engine::Event<engine::EmptyArgs, TopButtonsServices>::ScopedConnection _backPressed;
    engine::Event<engine::EmptyArgs, SceneryLoader>::ScopedConnection _sceneryChanged;
};

} // namespace game
