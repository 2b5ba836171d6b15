#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MobileTouchKeyboardHeightProvider;

// Keeps a layout spacer as tall as the on-screen keyboard (less the safe area's bottom and an extra
// space), read every _heightUpdateInterval seconds of frame-loop time (every frame with 0).
class AiNpcChatMobileKeyboardSpacingController : public engine::scene::Component {
public:
    // Editor values.
    void SetSpacingLayoutElement(engine::ui::LayoutElement* element) { _spacingLayoutElement = element; }
    void SetRoot(engine::ui::RectTransform* root) { _root = root; }
    void SetLayoutExtraSpace(float space) { _layoutExtraSpace = space; }
    void SetHeightUpdateInterval(float seconds) { _heightUpdateInterval = seconds; }

    void Inject(engine::di::Injector& injector) override;
    void Update() override;

private:
    engine::scene::Handle<engine::ui::LayoutElement> _spacingLayoutElement;
    engine::scene::Handle<engine::ui::RectTransform> _root;
    float _layoutExtraSpace = 0;
    float _heightUpdateInterval = 0;
    MobileTouchKeyboardHeightProvider* _heightProvider = nullptr;
    double _nextHeightUpdateTime = 0;
};

} // namespace game
