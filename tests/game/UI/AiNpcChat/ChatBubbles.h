#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/TextLayout.h"
#include "game/UI/AiNpcChat/AiNpcChatMessageView.h"

#include <string>
#include <vector>

namespace chatviewtest {

// The bubbles shown under the transcript's `content`, top to bottom, the dots bubble among them.
inline std::vector<game::AiNpcChatMessageView*> ShownBubbles(engine::scene::GameObject& content) {
    std::vector<game::AiNpcChatMessageView*> views;
    for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
        engine::scene::GameObject& child = content.GetChild(i);
        auto* view = child.GetComponent<game::AiNpcChatMessageView>();
        if (view && child.IsActiveInHierarchy() && !child.IsDestroying()) {
            views.push_back(view);
        }
    }
    return views;
}

// "user: text", "npc: text" or "dots" (tags removed).
inline std::string BubbleLine(const game::AiNpcChatMessageView& view) {
    if (view.IsDotAnimationBubble()) {
        return "dots";
    }
    return std::string(view.MessageSenderType() == game::MessageSenderType::User ? "user: " : "npc: ") +
           engine::ui::PlainText(view.TextOutput()->GetText());
}

} // namespace chatviewtest
