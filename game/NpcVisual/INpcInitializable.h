#pragma once

namespace game {

// A part of a companion model that NpcModelFactory initialises once the model is built.
class INpcInitializable {
public:
    virtual ~INpcInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace game
