#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "game/NpcSelection/NpcScriptableObject.h"
#include "game/NpcUnlock/NpcUnlockableServices.h"
#include "game/UnlockableSystem/BasicData/NpcBasicData.h"
#include "game/UnlockableSystem/UnlockableId.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class CanvasGroup;
class Label;
} // namespace engine::ui

namespace game {

class GameScreenController;
class GameScreenHelper;
class NpcScriptableObjectProvider;
class NpcSelectionServices;
class RequirementsComponent;
class UnlockedIdsProvider;

// The companion selection screen's controller: browses the companions one at a time in the authored
// order (the room shows each), labels the browsed one, opens the unlock panel for a locked one, and
// continues with an available one. A new player takes a companion open to new players for free.
class NpcSelectView : public engine::scene::Component {
public:
    static constexpr float PurchaseFadeSeconds = 0.5f;
    static constexpr double PurchaseHoldSeconds = 1.0;

    struct Entry {
        UnlockableId Id;
        std::shared_ptr<const NpcBasicData> Data;
        std::shared_ptr<const NpcScriptableObject> Definition;
    };

    // Editor values.
    void SetOverlays(engine::scene::GameObject* lockedOverlay, engine::scene::GameObject* unlockedOverlay,
                     RequirementsComponent* requirementsOverlay);
    void SetLabels(engine::ui::Label* npcNameTextUnavailable, engine::ui::Label* npcNameTextAvailable);
    void SetPurchaseAnimation(engine::ui::CanvasGroup* purchaseAnimation);
    void SetUnlockButton(engine::ui::Button* unlockButton);
    void SetNpcOrder(std::vector<UnlockableId> npcOrder) { _npcOrder = std::move(npcOrder); }

    // Buttons. CycleThrough(true) browses to the previous companion, CycleThrough(false) to the next.
    void CycleThrough(bool direction);
    void PreviousPressed() { CycleThrough(true); }
    void NextPressed() { CycleThrough(false); }
    void ContinuePressed();
    void UnlockedPressed();

    // The player owns no companion, or has no companion selected.
    bool IsNewUser() const;
    static bool IsNewUser(const UnlockedIdsProvider& unlockedIdsProvider,
                          const NpcSelectionServices& npcSelectionServices);

    const std::vector<Entry>& Entries() const { return _entries; }
    int CurrentIndex() const { return _currentIndex; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void BuildList();
    void SetViewState(bool overrideState);
    void OnNpcUnlocked(NpcUnlockableServices* sender, const engine::EmptyArgs& args);
    static engine::Task<void> PlayPurchaseAnimation(engine::scene::Handle<NpcSelectView> self);

    NpcUnlockableServices* _npcUnlockableServices = nullptr;
    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcScriptableObjectProvider* _npcScriptableObjectProvider = nullptr;
    UnlockedIdsProvider* _unlockedIdsProvider = nullptr;
    GameScreenController* _gameScreenController = nullptr;
    GameScreenHelper* _gameScreenHelper = nullptr;

    engine::scene::Handle<engine::scene::GameObject> _lockedOverlay;
    engine::scene::Handle<engine::scene::GameObject> _unlockedOverlay;
    engine::scene::Handle<RequirementsComponent> _requirementsOverlay;
    engine::scene::Handle<engine::ui::Label> _npcNameTextUnavailable;
    engine::scene::Handle<engine::ui::Label> _npcNameTextAvailable;
    engine::scene::Handle<engine::ui::CanvasGroup> _purchaseAnimation;
    engine::scene::Handle<engine::ui::Button> _unlockButton;
    std::vector<UnlockableId> _npcOrder;

    std::vector<Entry> _entries;
    int _currentIndex = 0;
    NpcUnlockableServices::UnlockedEvent::ScopedConnection _npcUnlocked;
};

} // namespace game
