#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace game {

// Sizes a box to its text: the heights of the text's lines plus a padding, written as the minimum height
// of the layout element on the same object, or as the height of its own rectangle when there is none.
// It refreshes when it starts, when enabled, every frame and when asked.
class AutoSizeFromChildText : public engine::scene::Component {
public:
    // Authored.
    void SetText(engine::ui::Label* text) { _text = text; }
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
};

} // namespace game
