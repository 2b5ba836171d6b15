/*
 * Turns a body animation into the name the Animator knows it by. Callers use the result as a bool
 * for idles, as a trigger for one-shot reactions and as a clip name for lengths, so one name has
 * to fit all of these uses.
 */
#include "game/NpcVisual/Expressions/NpcReactionAnimations.h"

namespace game {

const char* NpcReactionAnimations::GetAnimationName(NpcCharacterAnimation animation) {
    using A = NpcCharacterAnimation;
    // There is no default case, so compilers that check enum switches can point out an enumerator
    // left out.
    switch (animation) {
    case A::HeadNod:
        return HeadNod;
    case A::Acknowledge:
    case A::Neutral:
        return Acknowledging;
    case A::Excited:
        return Excited;
    case A::Thinking:
        return Thinking;
    case A::Thankful:
        return Thankful;
    case A::Sad:
        return SadIdle;
    case A::LookAround:
        return LookAround;
    case A::HappyIdle:
        return HappyIdle;
    case A::Whatever:
        return Whatever;
    case A::NorthernDance:
        return NorthernDance;
    case A::RumbaDance:
        return RumbaDance;
    case A::HeadShake:
        return HeadShake;
    case A::Eat:
        return Eating;
    case A::Exercise:
        return Exercise;
    case A::Clean:
        return Cleaning;
    case A::Pet:
        return Petting;
    case A::Sick:
        return SickIdle;
    case A::Talking:
        return Talking;
    case A::Laughing:
        return Laughing;
    case A::Angry:
        return Angry;
    case A::Hungry:
        return Hungry;
    case A::Cure:
        return Cure;
    case A::Dancing:
        return Dancing;
    case A::Crying:
        return Crying;
    case A::Defeated:
        return Defeated;
    case A::HappyReaction:
        return HappyReaction;
    // NpcEmotionController tests for None before asking, but NpcGenericAnimationInfoProvider can
    // pass it when an action has no preset.
    case A::None:
    case A::Fearful:
        break;
    }
    return IsBreathing;
}

} // namespace game
