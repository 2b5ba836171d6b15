#pragma once

#include "engine/events/Event.h"
#include "game/Screens/GameScreen.h"
#include "game/UI/Rewards/RewardsView.h"
#include "game/UIControl/UiObjectViewArgs.h"

namespace game {

// The rewards (Rewards), opened on a page: the daily rewards unless told otherwise. Back leads to the main
// menu.
class RewardsGameScreen : public GameScreen {
public:
    // The page names are the rewards view's.
    static constexpr const char* DailyRewardsScreenString = RewardsView::DailyRewardsScreenString;

    RewardsGameScreen();
    explicit RewardsGameScreen(UiObjectViewArgs uiObjectViewArgs);

    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

    const UiObjectViewArgs& GetUiObjectViewArgs() const { return _uiObjectViewArgs; }

private:
    void OnBackButtonPressed(TopButtonsServices* sender, const engine::EmptyArgs& args);

    UiObjectViewArgs _uiObjectViewArgs;
};

} // namespace game
