/*
 * Loads the audio content from the source tree and builds the game's audio objects from it,
 * checking that the content is complete and that effects and music are routed through one mixer.
 * The second test loads the scene twice, because the effects handler and its mixer survive a
 * reload while the music object is built anew.
 */
#include "scene/Audio/AudioSceneObjects.h"
#include "game/Audio/SoundType.h"
#include "tests/game/support/AudioSceneTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

const std::filesystem::path ContentRoot = std::filesystem::path(LUMAKIN_SOURCE_DIR) / "content";

class AudioSceneObjectsTest : public testsupport::AudioSceneTest {
protected:
    scene::AudioContent content = scene::LoadAudioContent(ContentRoot);
    scene::AudioSceneObjects objects;
};

} // namespace

TEST_F(AudioSceneObjectsTest, TheSampleContentHasEverySoundOnceAndAFewTracks) {
    std::set<game::SoundType> types;
    for (const game::SoundEntry& entry : content.SoundGroup->sounds) {
        // The insert reports false for a type already in the set, so a repeated entry fails here
        // and is named.
        EXPECT_TRUE(types.insert(entry.SoundType).second) << game::ToText(entry.SoundType);
        ASSERT_NE(entry.AudioClip, nullptr);
        EXPECT_GT(entry.AudioClip->Length(), 0.0);
    }
    EXPECT_EQ(types.size(), 7u);
    ASSERT_EQ(content.MusicTracks.size(), 3u);
    EXPECT_EQ(content.MusicTracks[0]->Name(), "Music_MorningRoom");
    EXPECT_DOUBLE_EQ(content.MusicTracks[0]->Length(), 62.5);
}

TEST_F(AudioSceneObjectsTest, TheSceneRoutesEffectsAndMusicThroughOneMixerForTheRun) {
    Load([&](engine::scene::Scene& scene) { objects = scene::BuildAudioObjects(scene, content); });
    const auto mixer = objects.Mixer;
    EXPECT_EQ(Parameter(*mixer, "SFXVolume"), 0.0f);
    EXPECT_EQ(Parameter(*mixer, "MusicVolume"), 0.0f);
    EXPECT_EQ(game::SoundEffectsHandler::Instance(), objects.SoundEffects);
    EXPECT_EQ(objects.SoundEffects->GetAvailableSourceCount(), 10u);
    // The music starts on a frame, not while the scene loads.
    Loop.Step();
    auto* music = Scene.FindRoot("BackgroundMusic")->GetComponent<engine::audio::AudioSource>();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->GetLoop());
    EXPECT_EQ(music->GetOutputAudioMixerGroup()->GetPath(), "Master/Music");

    Load([&](engine::scene::Scene& scene) { objects = scene::BuildAudioObjects(scene, content); });
    EXPECT_EQ(objects.Mixer, mixer) << "a reloaded scene plays through the running handler's mixer";
    Loop.Step();
    // The reload replaced the music object, so the earlier pointer must not be used and the source
    // is looked up again.
    music = Scene.FindRoot("BackgroundMusic")->GetComponent<engine::audio::AudioSource>();
    EXPECT_EQ(&music->GetOutputAudioMixerGroup()->GetAudioMixer(), mixer.get());
}
