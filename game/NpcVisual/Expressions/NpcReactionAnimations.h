#pragma once

#include "game/NpcVisual/Expressions/NpcCharacterAnimation.h"

namespace game {

// The animator parameter each body animation drives. Idles are bool parameters, reactions triggers; the
// animation clips carry the same names.
class NpcReactionAnimations {
public:
    static constexpr const char* IsBreathing = "isBreathing";
    static constexpr const char* HeadNod = "headNod";
    static constexpr const char* Acknowledging = "acknowledging";
    static constexpr const char* Excited = "excited";
    static constexpr const char* Thinking = "thinking";
    static constexpr const char* Thankful = "thankful";
    static constexpr const char* SadIdle = "sadIdle";
    static constexpr const char* LookAround = "lookAround";
    static constexpr const char* HappyIdle = "happyIdle";
    static constexpr const char* Whatever = "whatever";
    static constexpr const char* NorthernDance = "northernDance";
    static constexpr const char* RumbaDance = "rumbaDance";
    static constexpr const char* HeadShake = "headShake";
    static constexpr const char* Eating = "eating";
    static constexpr const char* Exercise = "exercise";
    static constexpr const char* Cleaning = "cleaning";
    static constexpr const char* Petting = "petting";
    static constexpr const char* SickIdle = "sickIdle";
    static constexpr const char* Talking = "talking";
    static constexpr const char* Laughing = "laughing";
    static constexpr const char* Angry = "angry";
    static constexpr const char* Hungry = "hungry";
    static constexpr const char* Cure = "cure";
    static constexpr const char* Dancing = "dancing";
    static constexpr const char* Crying = "crying";
    static constexpr const char* Defeated = "defeated";
    static constexpr const char* HappyReaction = "happyReaction";

    // The name of the animation of the state the animator rests in.
    static constexpr const char* BreathingState = "breathing";

    // "isBreathing" for None, Fearful and values without an entry.
    static const char* GetAnimationName(NpcCharacterAnimation animation);
};

} // namespace game
