#pragma once

namespace game {

// What a touch tells the object it reached: nothing more than that it happened.
class WorldInteractionArgs {
public:
    static WorldInteractionArgs Empty() { return {}; }
};

} // namespace game
