#pragma once

#include "game/NpcVisual/Expressions/EmotionType.h"

#include <map>

namespace game {

// How the face shows one expression.
struct NpcFaceReactionAnimationInfo {
    // The animated eyes show instead of the blinking ones.
    bool HasEyeAnimation = false;
};

class NpcFaceAnimationInfoProvider {
public:
    // Every expression but Neutral.
    static const std::map<EmotionType, NpcFaceReactionAnimationInfo>& DefaultReactionInfo();
    // The expression's entry; None's for one without an entry.
    static NpcFaceReactionAnimationInfo GetReactionInfo(EmotionType emotion);
};

} // namespace game
