#pragma once

#include "game/Screens/GameScreen.h"

namespace game {

class IMixpanelImplementation;

// The live-talk voice view (LiveTalk) on the Default camera. Created by kind only.
class AiLiveTalkGameScreen : public GameScreen {
public:
    void Inject(engine::di::Injector& injector) override;
    void Show(GameScreen* oldGameScreen) override;
    void Hide() override;

private:
    IMixpanelImplementation* _mixpanel = nullptr;
};

} // namespace game
