#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::ui {
class Label;
}

namespace game {

class NpcScriptableObjectProvider;
class NpcSelectionServices;

// A survey slide's title naming the selected companion: "Tell <name> about yourself", or "Tell us a bit
// about yourself" when no companion definition has the selected id. Set when injected and when enabled.
class OnboardingDescribeYourselfView : public engine::scene::Component {
public:
    static constexpr const char* FallbackTitle = "Tell us a bit about yourself";

    // Editor value.
    void SetTitle(engine::ui::Label* title) { _title = title; }

    void Inject(engine::di::Injector& injector) override;
    void OnInjected() override { Refresh(); }
    void OnEnable() override { Refresh(); }

private:
    void Refresh();

    NpcSelectionServices* _npcSelectionServices = nullptr;
    NpcScriptableObjectProvider* _npcScriptableObjectProvider = nullptr;
    engine::scene::Handle<engine::ui::Label> _title;
};

} // namespace game
