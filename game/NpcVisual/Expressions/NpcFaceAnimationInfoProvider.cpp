/*
 * Tells for each emotion whether the face uses animated eyes in place of the blinking ones, from a
 * fixed table with a fallback.
 */
#include "game/NpcVisual/Expressions/NpcFaceAnimationInfoProvider.h"

namespace game {

const std::map<EmotionType, NpcFaceReactionAnimationInfo>&
NpcFaceAnimationInfoProvider::DefaultReactionInfo() {
    using E = EmotionType;
    // The None entry must stay: GetReactionInfo falls back to it through at(), which throws when
    // the key is missing. The order of the entries here has no effect, as the map sorts by key.
    static const std::map<EmotionType, NpcFaceReactionAnimationInfo> info{
        {E::Laughing, {false}},   {E::Joy, {false}},        {E::Curious, {true}},
        {E::Angry, {false}},      {E::Love, {false}},       {E::Sorrow, {false}},
        {E::Annoyed, {false}},    {E::Gossiping, {false}},  {E::Frustrated, {false}},
        {E::Heartbreak, {false}}, {E::None, {false}},       {E::Eating, {true}},
        {E::Cleaning, {true}},    {E::Petting, {true}},     {E::Exercising, {true}},
        {E::Sick, {true}},        {E::IdleDance1, {false}}, {E::IdleDance2, {false}},
        {E::Thankful, {false}},   {E::Whatever, {false}},   {E::Agreeing, {false}},
        {E::Nervous, {false}},    {E::Excited, {false}},    {E::HappyReaction, {true}},
        {E::Dirty, {false}},      {E::Hungry, {true}},
    };
    return info;
}

NpcFaceReactionAnimationInfo NpcFaceAnimationInfoProvider::GetReactionInfo(EmotionType emotion) {
    const auto& info = DefaultReactionInfo();
    const auto found = info.find(emotion);
    // Neutral, for example, has no entry and so gets None's false, which keeps the blinking eyes.
    return found != info.end() ? found->second : info.at(EmotionType::None);
}

} // namespace game
