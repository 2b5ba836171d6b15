/*
 * Computes a box's height from its text's lines and writes it to a layout element or rectangle.
 * The lifecycle methods all lead to Refresh, which compares stored versions and padding first to
 * keep the per-frame call cheap.
 */
#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AutoSizeFromChildText::FindLayoutElement() {
    if (!_layoutElementLookedUp) {
        // Set before the lookup, so a missing element is remembered too and not searched for
        // again.
        _layoutElementLookedUp = true;
        _layoutElement = GetGameObject().GetComponent<engine::ui::LayoutElement>();
    }
}

void AutoSizeFromChildText::Refresh() {
    FindLayoutElement();
    if (!_scene) {
        _scene = &GetScene();
    }
    const std::uint64_t screen = engine::platform::Screen::SizeVersion();
    if (_refreshedGeometry == _scene->GeometryVersion() && _refreshedScreen == screen &&
        _refreshedPadding == _heightPadding) {
        return; // nothing the height comes from has changed, nor the height written
    }
    if (const engine::ui::Label* text = _text.Get()) {
        // A padding of 40 and two lines of 20 give 80.
        float height = static_cast<float>(_heightPadding);
        for (const float lineHeight : text->GetTextLayout().LineHeights) {
            height += lineHeight;
        }
        if (auto* layoutElement = _layoutElement.Get()) {
            if (layoutElement->GetMinHeight() != height) {
                layoutElement->SetMinHeight(height);
            }
        } else if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            if (rect->GetSize().y != height) {
                rect->SetSizeWithCurrentAnchors(engine::ui::AxisY, height);
            }
        }
    }
    // Read again after the write, because the new height may itself advance the version and would
    // otherwise force another pass next frame.
    _refreshedGeometry = _scene->GeometryVersion();
    _refreshedScreen = screen;
    _refreshedPadding = _heightPadding;
}

void AutoSizeFromChildText::OnInjected() {
    FindLayoutElement();
}

void AutoSizeFromChildText::OnEnable() {
    Refresh();
}

void AutoSizeFromChildText::Start() {
    Refresh();
}

void AutoSizeFromChildText::Update() {
    Refresh();
}

} // namespace game
