/*
 * Turns a screen kind's name into one sample screen, built in the constructor, whose runtime type
 * other screens are compared with. Matches and Create both treat a null sample as no kind, so
 * neither has to check the name again.
 */
#include "game/Tutorial/Steps/TutorialGameScreenKind.h"

#include "engine/log/Log.h"
#include "game/Screens/GameScreenFactory.h"
#include "game/Screens/UnavailableGameScreen.h"

#include <typeinfo>

namespace game {

TutorialGameScreenKind::TutorialGameScreenKind(std::string kindName) : _kindName(std::move(kindName)) {
    // An empty name leaves the sample null without logging an error.
    if (_kindName.empty()) {
        return;
    }
    if (GameScreenFactory::IsKnown(_kindName)) {
        _sample = GameScreenFactory::Create(_kindName);
    } else {
        engine::Log::Error("Tutorial: unknown game screen kind `{0}`", _kindName);
    }
}

bool TutorialGameScreenKind::Matches(const GameScreen* screen) const {
    if (!_sample || !screen || typeid(*screen) != typeid(*_sample)) {
        return false;
    }
    // A stand-in of a kind not built yet matches the kind it stands for.
    const auto* standIn = dynamic_cast<const UnavailableGameScreen*>(screen);
    return !standIn || standIn->GetKindName() == _kindName;
}

std::shared_ptr<GameScreen> TutorialGameScreenKind::Create() const {
    return _sample ? GameScreenFactory::Create(_kindName) : nullptr;
}

} // namespace game
