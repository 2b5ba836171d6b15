/*
 * Switches the rewards screen between two pages, each with its backdrop and tab colour. The tab
 * handlers and the root view's shown event both end in ShowPage, which sets the state of both
 * pages, so the result does not depend on what was open before. SetParts has to precede the first
 * switch, since parts are reached through handles that start empty.
 */
#include "game/UI/Rewards/RewardsView.h"

#include "engine/di/Container.h"
#include "game/Screens/AiNpcChatGameScreen.h"
#include "game/Screens/GameScreenController.h"
#include "game/Utils/ObjectHandles.h"

#include <memory>

namespace game {

namespace {

void SetColor(const engine::scene::Handle<engine::ui::Label>& label, glm::vec4 color) {
    if (engine::ui::Label* target = label.Get()) {
        target->SetColor(color);
    }
}

} // namespace

void RewardsView::SetParts(const Parts& parts) {
    _levelsPage = parts.LevelsPage;
    _levelsBackdrop = parts.LevelsBackdrop;
    _dailyPage = parts.DailyPage;
    _dailyBackdrop = parts.DailyBackdrop;
    _levelsTabText = parts.LevelsTabText;
    _dailyTabText = parts.DailyTabText;
    _view = parts.View;
    _scale = parts.Scale;
}

void RewardsView::Inject(engine::di::Injector& injector) {
    _gameScreenController = injector.Resolve<GameScreenController>();
}

void RewardsView::OnInjected() {
    // Without a UiObjectView above this object nothing is subscribed, and the pages then change
    // only through ShowLevelRewards and ShowDailyRewards.
    if (auto* rootView = GetGameObject().GetComponentInParent<UiObjectView>(true)) {
        _uiShown = rootView->UiShownEvent().Subscribe(this, &RewardsView::OnUiShown);
    }
}

void RewardsView::OnEnable() {
    engine::scene::GameObject* view = _view.Get();
    UIScaleComponent* scale = _scale.Get();
    // The scale is asked for again at each enable and applied equally to all three axes; if either
    // part is absent, the panel keeps its present scale.
    if (view && scale) {
        view->GetTransform().SetLocalScale(glm::vec3(scale->ScaleUI()));
    }
}

void RewardsView::OnUiShown(UiObjectView* /*sender*/, const UiObjectViewArgs& args) {
    if (args.ExtraInfo == LevelRewardsScreenString) {
        ShowLevelRewards();
    } else if (args.ExtraInfo == DailyRewardsScreenString) {
        ShowDailyRewards();
    }
}

void RewardsView::ShowLevelRewards() {
    ShowPage(true);
}

void RewardsView::ShowDailyRewards() {
    ShowPage(false);
}

void RewardsView::ShowPage(bool levels) {
    // The other page is hidden before the chosen one appears, so the two are not active together.
    // With levels true, the daily page and backdrop go off, then the level ones come on.
    SetActive(levels ? _dailyPage : _levelsPage, false);
    SetActive(levels ? _dailyBackdrop : _levelsBackdrop, false);
    SetActive(levels ? _levelsPage : _dailyPage, true);
    SetActive(levels ? _levelsBackdrop : _dailyBackdrop, true);
    SetColor(_levelsTabText, levels ? _enabledColor : _disabledColor);
    SetColor(_dailyTabText, levels ? _disabledColor : _enabledColor);
}

void RewardsView::ClosedPressed() {
    _gameScreenController->ShowGameScreen(std::make_shared<AiNpcChatGameScreen>());
}

} // namespace game
