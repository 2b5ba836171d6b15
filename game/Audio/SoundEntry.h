#pragma once

#include "engine/audio/AudioClip.h"
#include "game/Audio/SoundType.h"

#include <memory>

namespace game {

// One sound effect of a sound group: its clip and how it plays.
struct SoundEntry {
    game::SoundType SoundType = game::SoundType::ButtonPress;
    std::shared_ptr<engine::AudioClip> AudioClip;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    bool Loop = false;
    // A 3D entry plays fully positional; SpatialBlend is kept as authored and not used for playback.
    bool Is3D = false;
    float SpatialBlend = 0.0f;
};

} // namespace game
