#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/di/SceneRunner.h"
#include "engine/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Scene.h"
#include "game/Audio/SoundEffectsHandler.h"
#include "game/Audio/SoundGroup.h"
#include "game/Di/PlatformBindsInstaller.h"
#include "scene/Audio/AudioSceneObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A scene loaded through a runner whose container holds the preference store, with the audio templates.
class AudioSceneTest : public ::testing::Test {
protected:
    AudioSceneTest() { scene::RegisterAudioTemplates(Scene.Templates()); }
    ~AudioSceneTest() override { Runner.Unload(); }

    // Loads (or reloads) the scene with what `build` adds.
    void Load(std::function<void(engine::scene::Scene&)> build) {
        Runner.Load([this, build](engine::scene::Scene& loading, engine::di::SceneContext& context) {
            game::PlatformServices services;
            services.Preferences = &Preferences;
            context.AddInstaller<game::PlatformBindsInstaller>(services);
            build(loading);
        });
    }

    // A silent mono clip of `seconds` at 1000 samples per second.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000 + 0.5), 1, 1000);
    }

    // An effects handler on a new root object, over the game's mixer and the pooled-source template.
    static game::SoundEffectsHandler&
    AddSoundEffectsHandler(engine::scene::Scene& scene, std::vector<game::SoundEntry> sounds,
                           std::shared_ptr<engine::audio::AudioMixer> mixer,
                           int poolSize = game::SoundEffectsHandler::DefaultPoolSize) {
        auto group = std::make_shared<game::SoundGroup>();
        group->sounds = std::move(sounds);
        auto& handler = scene.CreateObject("SoundEffectsHandler").AddComponent<game::SoundEffectsHandler>();
        handler.SetAudioSourcePrefab(scene::SfxAudioSourceTemplateName);
        handler.SetPoolSize(poolSize);
        handler.SetSoundGroup(std::move(group));
        handler.SetAudioMixer(std::move(mixer));
        return handler;
    }

    // The pooled sources under the handler that are playing.
    static std::vector<engine::audio::AudioSource*> PlayingSources(const game::SoundEffectsHandler& handler) {
        std::vector<engine::audio::AudioSource*> playing;
        engine::scene::GameObject& root = handler.GetGameObject();
        for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
            auto* source = root.GetChild(i).GetComponent<engine::audio::AudioSource>();
            if (source && source->IsActiveAndEnabled() && source->IsPlaying()) {
                playing.push_back(source);
            }
        }
        return playing;
    }

    static float Parameter(const engine::audio::AudioMixer& mixer, std::string_view name) {
        float value = 0;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        return value;
    }

    engine::FrameLoop Loop;
    engine::MemoryPreferences Preferences;
    engine::scene::Scene Scene{Loop};
    engine::di::SceneRunner Runner{Scene};
    engine::ScopedLogCapture Log;
};

} // namespace testsupport
