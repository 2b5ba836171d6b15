#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "game/Audio/BackgroundMusicHandler.h"
#include "game/Audio/SoundEffectsHandler.h"
#include "game/Audio/SoundGroup.h"
#include "game/Audio/SoundType.h"
#include "game/Audio/UIButtonSound.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace scene {

inline constexpr const char* SfxAudioSourceTemplateName = "SfxAudioSource";
inline constexpr const char* SoundGroupAddress = "audio/sound_group.json";
inline constexpr const char* MusicTracksAddress = "audio/music_tracks.json";
// Clips authored as lengths are silent mono clips at this rate.
inline constexpr int AuthoredClipFrequency = 1000;

// The authored sounds: the sound group and the music tracks, in authored order.
struct AudioContent {
    std::shared_ptr<const game::SoundGroup> SoundGroup;
    std::vector<std::shared_ptr<engine::AudioClip>> MusicTracks;
};

// Reads the sound group and the music tracks. Throws for a missing or unreadable file, or a clip without
// a name or with a length that is not positive.
AudioContent LoadAudioContent(const std::filesystem::path& contentRoot);

// The game's mixer: the groups "SFX" and "Music" under Master, with their volumes exposed as "SFXVolume"
// and "MusicVolume" (0 dB).
std::shared_ptr<engine::audio::AudioMixer> CreateGameAudioMixer();

// "SfxAudioSource": the template of the effects handler's pooled sources.
void RegisterAudioTemplates(engine::scene::TemplateRegistry& registry);

struct AudioSceneObjects {
    std::shared_ptr<engine::audio::AudioMixer> Mixer;
    game::SoundEffectsHandler* SoundEffects = nullptr;
    game::BackgroundMusicHandler* Music = nullptr;
};

// Adds "SoundEffectsHandler" and "BackgroundMusic" (the music handler with its looping source on the
// "Music" group) to a scene being built. The mixer is the running effects handler's when there is one (a
// reloaded scene), so one mixer serves the whole run.
AudioSceneObjects BuildAudioObjects(engine::scene::Scene& scene, const AudioContent& content);

// Gives a template's button its click sound.
game::UIButtonSound& AddButtonSound(engine::ui::Button& button, game::SoundType soundType);

} // namespace scene
