#pragma once

#include "game/Screens/GameScreen.h"
#include "game/UIControl/UiObjectViewArgs.h"

namespace game {

class IMixpanelImplementation;

// The shop (Shop), opened on a page: the cosmetics unless told otherwise, with the outfit preview camera.
// The shop view handles the back button itself.
class ShopGameScreen : public GameScreen {
public:
    static constexpr const char* DefaultShopPage = "Cosmetics";

    ShopGameScreen();
    explicit ShopGameScreen(UiObjectViewArgs uiObjectViewArgs);

    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

    const UiObjectViewArgs& GetUiObjectViewArgs() const { return _uiObjectViewArgs; }

private:
    UiObjectViewArgs _uiObjectViewArgs;
    IMixpanelImplementation* _mixpanel = nullptr;
};

} // namespace game
