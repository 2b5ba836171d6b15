/*
 * Declares a label component that is refreshed by polling, so it needs no subscription and nothing
 * to release.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace game {

class MobileTouchKeyboardHeightProvider;
class UiObjectRootProvider;

// Shows the on-screen keyboard's height in main-root UI units, every frame.
class DebugDisplayTouchKeyboardHeight : public engine::scene::Component {
public:
    static constexpr const char* Prefix = "KeyboardHeight: ";

    // Authored.
    void SetText(engine::ui::Label* text) { _text = text; }

    void Inject(engine::di::Injector& injector) override;
    void Update() override;

private:
    engine::scene::Handle<engine::ui::Label> _text;
    // This pointer and the next stay null when the container has no such service; Update needs
    // both to ask for a height.
    MobileTouchKeyboardHeightProvider* _mobileTouchKeyboardHeightProvider = nullptr;
    UiObjectRootProvider* _rootProvider = nullptr;
};

} // namespace game
