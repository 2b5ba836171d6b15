#pragma once

#include "game/NpcInfo/Checklist/NpcChecklistAction.h"
#include "game/NpcVisual/Expressions/EmotionType.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Which reaction answers a chat reply's emotion or a care action.
class NpcEmotionExtensions {
public:
    // The reply's "npc_emotion" text (compared exactly, case included) -> the reactions one is drawn from.
    static const std::map<std::string, std::vector<EmotionType>, std::less<>>& NpcMessageResponseEmotionMap();

    // One candidate of the text's entry, each equally likely; None for a text without an entry.
    static EmotionType GetNpcMessageReactionEmotion(std::string_view text);
    // Feed -> Eating, Exercise -> Exercising, Pet -> Petting, Clean -> Cleaning; None otherwise.
    static EmotionType GetChecklistActionEmotion(NpcChecklistAction action);
};

} // namespace game
