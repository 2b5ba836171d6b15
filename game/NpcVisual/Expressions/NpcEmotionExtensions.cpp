/*
 * Translates a chat reply's emotion text or a care action into the reaction emotion whose preset
 * NpcEmotionController then plays. Replies are drawn at random from a table, care actions map one
 * to one, and both fall back to None.
 */
#include "game/NpcVisual/Expressions/NpcEmotionExtensions.h"

#include "engine/random/Random.h"

namespace game {

const std::map<std::string, std::vector<EmotionType>, std::less<>>&
NpcEmotionExtensions::NpcMessageResponseEmotionMap() {
    using E = EmotionType;
    // Built once, on the first call. std::less<> lets find take a string_view without building a
    // std::string.
    static const std::map<std::string, std::vector<EmotionType>, std::less<>> map{
        {"Happy", {E::HappyReaction, E::IdleDance1, E::IdleDance2, E::Joy}},
        {"Angry", {E::Angry, E::Whatever}},
        {"Sad", {E::Whatever}},
        {"Neutral", {E::Thankful, E::Curious, E::Agreeing, E::Gossiping}},
        {"Curious", {E::Curious, E::Gossiping}},
        {"Laughing", {E::Laughing}},
    };
    return map;
}

EmotionType NpcEmotionExtensions::GetNpcMessageReactionEmotion(std::string_view text) {
    const auto& map = NpcMessageResponseEmotionMap();
    const auto found = map.find(text);
    if (found == map.end() || found->second.empty()) {
        return EmotionType::None;
    }
    const auto& candidates = found->second;
    // Relies on the upper bound being exclusive: Happy has four candidates, so the index must stay
    // within 0 to 3.
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

EmotionType NpcEmotionExtensions::GetChecklistActionEmotion(NpcChecklistAction action) {
    switch (action) {
    case NpcChecklistAction::Feed:
        return EmotionType::Eating;
    case NpcChecklistAction::Exercise:
        return EmotionType::Exercising;
    case NpcChecklistAction::Pet:
        return EmotionType::Petting;
    case NpcChecklistAction::Clean:
        return EmotionType::Cleaning;
    }
    // Reached by a value that matches no case.
    return EmotionType::None;
}

} // namespace game
