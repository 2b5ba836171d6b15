/*
 * Writes one warning with the stored kind name and touches no view, camera or button.
 */
#include "game/Screens/UnavailableGameScreen.h"

#include "engine/log/Log.h"

namespace game {

void UnavailableGameScreen::Show(GameScreen* /*oldGameScreen*/) {
    engine::Log::Warning("GameScreen `{0}` is not available in this build", _kindName);
}

} // namespace game
