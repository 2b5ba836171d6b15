/*
 * Holds the mapping in a function-local static, whose initialiser runs once even when first calls
 * coincide.
 */
#include "game/Input/PlayerInputController.h"

namespace game {

game::DefaultInputMapping& PlayerInputController::DefaultInputMapping() {
    static game::DefaultInputMapping* const mapping = [] {
        auto* created = new game::DefaultInputMapping();
        created->Enable();
        return created;
    }();
    return *mapping;
}

} // namespace game
