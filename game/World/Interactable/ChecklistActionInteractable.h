#pragma once

#include "game/Caring/CaringProvider.h"
#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
#include "game/Screens/GameScreenUpdatedArgs.h"
#include "game/World/Interactable/WorldInteractableObjectListener.h"

#include <limits>

namespace game {

class GameScreen;

// A room object that carries out one care action (exercise, cleaning) on the caring screen while that
// task is not done. Taps count in series timed from their first tap: once a series has reached the
// required count, every further tap of it starts the action again (the caring provider drops those made
// while one is in flight).
class ChecklistActionInteractable : public WorldInteractableObjectListener {
public:
    // Editor values.
    void SetNpcChecklistAction(NpcChecklistAction action) { _npcChecklistAction = action; }
    void SetRequiredPressCount(int count) { _requiredPressCount = count; }
    // Seconds of game time.
    void SetPressCountResetTime(float seconds) { _pressCountResetTime = seconds; }

    NpcChecklistAction GetNpcChecklistAction() const { return _npcChecklistAction; }
    int GetPressCount() const { return _pressCount; }

    void Interact(const WorldInteractionArgs& args) override;
    // Throws std::invalid_argument for an action that is not a care action (a scene fault).
    bool IsInteractable() override;

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnDestroy() override;

private:
    void OnGameScreenUpdated(GameScreen* sender, const GameScreenUpdatedArgs& args);
    void OnProgressConfirmed(CaringProvider* sender, const NpcChecklistAction& action);

    NpcChecklistAction _npcChecklistAction = NpcChecklistAction::Exercise;
    int _requiredPressCount = 1;
    float _pressCountResetTime = 2.0f;
    int _pressCount = 0;
    double _seriesStartTime = -std::numeric_limits<double>::infinity();

    GameScreenController* _gameScreenController = nullptr;
    CaringProvider* _caringProvider = nullptr;
    // The screen controller, a scene object, may go first at scene end.
    engine::Event<GameScreenUpdatedArgs, GameScreen>::ScopedConnection _gameScreenUpdated;
    CaringProvider::CaringEvent<NpcChecklistAction>::ScopedConnection _progressConfirmed;
};

} // namespace game
