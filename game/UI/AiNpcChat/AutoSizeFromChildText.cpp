#include "game/UI/AiNpcChat/AutoSizeFromChildText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AutoSizeFromChildText::FindLayoutElement() {
    if (!_layoutElementLookedUp) {
        _layoutElementLookedUp = true;
        _layoutElement = GetGameObject().GetComponent<engine::ui::LayoutElement>();
    }
}

void AutoSizeFromChildText::Refresh() {
    FindLayoutElement();
    const engine::ui::Label* text = _text.Get();
    if (!text) {
        return;
    }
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
