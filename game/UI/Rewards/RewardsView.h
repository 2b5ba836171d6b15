#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "game/UI/Helpers/UIScaleComponent.h"
#include "game/UIControl/UiObjectView.h"

#include <glm/glm.hpp>

namespace game {

class GameScreenController;

// The rewards screen's view: the level page and the daily page with their backdrops and tabs. Showing the
// root view with the page "Levels" or "Daily" opens that page; another page (or none) leaves the pages
// as they are.
class RewardsView : public engine::scene::Component {
public:
    static constexpr const char* LevelRewardsScreenString = "Levels";
    static constexpr const char* DailyRewardsScreenString = "Daily";

    // Scene values.
    struct Parts {
        engine::scene::GameObject* LevelsPage = nullptr;
        engine::scene::GameObject* LevelsBackdrop = nullptr;
        engine::scene::GameObject* DailyPage = nullptr;
        engine::scene::GameObject* DailyBackdrop = nullptr;
        engine::ui::Label* LevelsTabText = nullptr;
        engine::ui::Label* DailyTabText = nullptr;
        // The panel that takes the screen's scale.
        engine::scene::GameObject* View = nullptr;
        UIScaleComponent* Scale = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetTabColors(glm::vec4 enabledColor, glm::vec4 disabledColor) {
        _enabledColor = enabledColor;
        _disabledColor = disabledColor;
    }

    // Shows one page and its backdrop, hides the other and its backdrop, and colours the tab texts. Bound
    // to the tabs.
    void ShowLevelRewards();
    void ShowDailyRewards();
    // The close button: back to the chat.
    void ClosedPressed();

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override;
    void OnEnable() override;

private:
    void OnUiShown(UiObjectView* sender, const UiObjectViewArgs& args);
    void ShowPage(bool levels);

    engine::scene::Handle<engine::scene::GameObject> _levelsPage;
    engine::scene::Handle<engine::scene::GameObject> _levelsBackdrop;
    engine::scene::Handle<engine::scene::GameObject> _dailyPage;
    engine::scene::Handle<engine::scene::GameObject> _dailyBackdrop;
    engine::scene::Handle<engine::ui::Label> _levelsTabText;
    engine::scene::Handle<engine::ui::Label> _dailyTabText;
    engine::scene::Handle<engine::scene::GameObject> _view;
    engine::scene::Handle<UIScaleComponent> _scale;
    glm::vec4 _enabledColor{1.0f};
    glm::vec4 _disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    GameScreenController* _gameScreenController = nullptr;
    engine::Event<UiObjectViewArgs, UiObjectView>::ScopedConnection _uiShown;
};

} // namespace game
