#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

#include <cstdint>

namespace game {

// Sizes a box to its text: the heights of the text's lines plus a padding, written as the minimum height
// of the layout element on the same object, or as the height of its own rectangle when there is none.
// It refreshes when it starts, when enabled, every frame and when asked. A refresh reads the text's
// cached layout and writes only a height that differs; while the scene's geometry (every layout size,
// text included) and the screen are as they were at its last refresh, a refresh has nothing to read.
class AutoSizeFromChildText : public engine::scene::Component {
public:
    // Authored.
    void SetText(engine::ui::Label* text) {
        _text = text;
        _refreshedGeometry = 0;
    }
    void SetHeightPadding(int heightPadding) { _heightPadding = heightPadding; }

    void Refresh();
    void UpdateHeightPadding(int heightPadding) { _heightPadding = heightPadding; }
    int GetHeightPadding() const { return _heightPadding; }

    void OnInjected() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FindLayoutElement();

    engine::scene::Handle<engine::ui::Label> _text;
    int _heightPadding = 0;
    engine::scene::Handle<engine::ui::LayoutElement> _layoutElement;
    bool _layoutElementLookedUp = false;
    // What the last refresh saw: the scene's geometry and the screen's size versions, and the padding.
    const engine::scene::Scene* _scene = nullptr;
    std::uint64_t _refreshedGeometry = 0;
    std::uint64_t _refreshedScreen = 0;
    int _refreshedPadding = 0;
};

} // namespace game
